// The records screen: seven fixed rows, one per lifetime record, each with its name, its value and
// its unit, and for the five level records the card face of the record level. Read-only; opened
// over the title menu and closed by its back button.
#pragma once

#include "engine/Component.h"
#include "ui/BasePanelUI.h"

#include <cstdint>
#include <optional>
#include <string>

namespace torvane {

class Button;
class Image;
class Node;
class Text;
class World;

enum class RecordType : std::int32_t {
    HightScore,
    HightStepCount,
    MaxSpearLevel,
    MaxCoinLevel,
    MaxShieldLevel,
    MaxKCoinLevel,
    MaxKShieldLevel,
};

class RecordItem : public Component {
  public:
    Image* icon = nullptr;
    Text* recordName = nullptr;
    Text* score = nullptr;

    // A row without a picture keeps the one it had.
    void InitItem(const std::string& rn, const std::string& rs, const std::optional<std::string>& iconS);
};

class RecordUI : public BasePanelUI {
  public:
    Button* backBtn = nullptr;
    Button* BackButton() const override { return backBtn; }
    RecordItem* hightScoreItem = nullptr;
    RecordItem* maxStepCountItem = nullptr;
    RecordItem* maxSpearLevel = nullptr;
    RecordItem* maxCoinLevel = nullptr;
    RecordItem* maxKCoinLevel = nullptr;
    RecordItem* maxShieldLevel = nullptr;
    RecordItem* maxKShieldLevel = nullptr;

    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;

    static std::string GetRecordName(RecordType rt);
    static std::string GetRecordScore(RecordType rt);
    // The face of the record level, or nothing for the first two rows and levels without a face.
    static std::optional<std::string> GetRecordIcon(RecordType rt);

    static RecordUI& Build(World& world, Node& canvas);
};

}  // namespace torvane
