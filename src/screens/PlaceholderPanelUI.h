// Stands in for a screen the game does not have yet (records, collection, achievements, about):
// a title and a back button, so the buttons that lead there already work.
#pragma once

#include "ui/BasePanelUI.h"

#include <string>

namespace torvane {

class Button;
class Node;
class World;

class PlaceholderPanelUI : public BasePanelUI {
public:
  Button* backBtn = nullptr;

  void BtnEvent() override;

  static PlaceholderPanelUI& Build(World& world, Node& canvas, const std::string& name,
                                   const std::string& titleKey, const std::string& backKey);
};

}  // namespace torvane
