// One title of the catalogue in a list: its icon, name, one-line introduction and an advert mark. A
// press opens the title in the HYKB store app when the item asks for it (`isKb`) on a channel that
// has that app; otherwise its store page for the channel in the browser.
#pragma once

#include "ads/ZelkGameData.h"
#include "engine/Component.h"

namespace torvane {

class Button;
class Image;
class Node;
class Text;
class World;

class ZelkGameItem : public Behaviour {
  public:
    static constexpr const char* kTemplate = "UI/Item/ZelkGameItem";

    bool isKb = false;
    EGameType gameType = EGameType::None;  // not read
    ZelkGameData data;
    Button* btn = nullptr;
    Image* icon = nullptr;
    Text* name = nullptr;
    Text* introduce = nullptr;
    Text* adText = nullptr;

    void Init(const ZelkGameData& _data);
    void OnPress();

    static Node& BuildTemplate(World& world, Node& parent);

  protected:
    void Start() override;
};

}  // namespace torvane
