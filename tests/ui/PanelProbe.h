// Test helper: a panel that counts the calls of the panel contract it receives, built the way a
// template builds one (inactive, fields set, then activated): its own element holds a visible
// child "Root" (the rootRect), a close button and a label.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BasePanelUI.h"

namespace torvane::test {

class PanelProbe : public BasePanelUI {
  public:
    int inits = 0;
    int btnEvents = 0;
    int hides = 0;
    Text* label = nullptr;

    void Init() override {
        BasePanelUI::Init();
        ++inits;
    }
    void BtnEvent() override {
        BasePanelUI::BtnEvent();
        ++btnEvents;
    }
    void Hide() override {
        ++hides;
        BasePanelUI::Hide();
    }

    static PanelProbe& Build(World& world, Node& parent, const std::string& name = "Probe") {
        Node& node = world.CreateNode(name, &parent);
        node.SetActive(false);
        node.AddComponent<RectTransform>().Stretch();
        auto& panel = node.AddComponent<PanelProbe>();
        Node& root = world.CreateNode("Root", &node);
        auto& rootRect = root.AddComponent<RectTransform>();
        rootRect.Stretch();
        Node& close = world.CreateNode("Close", &root);
        close.AddComponent<RectTransform>().Pin({1, 1}, {80, 80}, {-50, -50});
        close.AddComponent<Image>();
        Node& text = world.CreateNode("Label", &root);
        text.AddComponent<RectTransform>().Stretch();
        panel.label = &text.AddComponent<Text>("initial", 30);
        panel.rootRect = &rootRect;
        panel.closeBtn = &close.AddComponent<Button>();
        node.SetActive(true);
        return panel;
    }
};

// A panel of another kind, for the type checks of the panel manager.
class OtherPanel : public BasePanelUI {};

}  // namespace torvane::test
