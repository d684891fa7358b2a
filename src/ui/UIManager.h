// The panel manager: one instance (through Singleton), on the root canvas element "UIRootCanvas".
// It owns the root canvas, picks the canvas's reference resolution from the screen's orientation
// (portrait 750 × 1334, landscape or square 1334 × 750) when first active and again whenever the
// window's size changes, and keeps the
// registry `panelDic` of panels created on demand by name from the templates "UI/Panel/" + name
// (message boxes, tips). A registry entry may outlive its panel: GetPanel and AddPanel replace it.
//
// Resources are looked up through `ResourceExists`, set by whoever knows where the assets are (the
// platform in the game, the asset folder in tests); while it is unset nothing exists.
// It also keeps the promotion carousel's entries (`adsDataArray`, filled by the scene builder) and
// makes the catalogue's list items (GetGameItem).
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Node.h"
#include "ui/AdsPanelData.h"
#include "ui/EAnchor.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace torvane {

class BasePanelUI;
class Canvas;
class MessageBoxUI;
class Node;
class RectTransform;
class World;

class UIManager : public Behaviour {
  public:
    static constexpr const char* kRootCanvasName = "UIRootCanvas";
    static constexpr const char* kPanelPath = "UI/Panel/";
    static constexpr const char* kIconPath = "UI/Art/ICON/";
    static constexpr const char* kGameItemPath = "UI/Item/ZelkGameItem";

    // Builds the root canvas element (canvas, UI raycaster, manager) at the top of the scene and
    // records the manager as the world's single instance.
    static UIManager& CreateRootCanvas(World& world, Node* parent = nullptr);

    Handle<Canvas> rootCanvas;
    std::map<std::string, Handle<BasePanelUI>> panelDic;
    std::function<bool(const std::string& path)> ResourceExists;
    std::vector<AdsPanelData> adsDataArray;

    // The registered panel of that name, created from its template on first use, placed under the
    // root canvas filling it; nullptr when it is not a T (it stays registered) or cannot be made.
    template <typename T>
    T* GetPanel(const std::string& panelName) {
        return dynamic_cast<T*>(GetPanelBase(panelName));
    }
    void AddPanel(const std::string& panelName, BasePanelUI* panel);
    void RemovePanel(const std::string& panelName);
    void HideAllPanelWithout(const std::string& withoutPanelName);
    // A new message box, not registered.
    MessageBoxUI* GetMessageBoxUI();
    // A new catalogue list item (the template "UI/Item/ZelkGameItem") under `parentTsf`, at local
    // position zero and scale one; nullptr (logged) when the template does not make a T.
    template <typename T>
    T* GetGameItem(Node& parentTsf) {
        Node* item = InstantiateItem(kGameItemPath, parentTsf);
        T* behaviour = item ? item->template GetComponent<T>() : nullptr;
        if (item && !behaviour) DiscardItem(*item);
        return behaviour;
    }
    // The sprite path "UI/Art/ICON/" + name, or empty when there is none.
    std::string GetGameIcon(const std::string& _iconName);
    RectTransform* GetRectTransform();

    // For the window: picks the reference resolution for the new shape and rescales at once.
    void OnScreenSizeChanged();

  protected:
    void OnEnable() override;

  private:
    Node* InstantiateItem(const std::string& path, Node& parent);
    void DiscardItem(Node& item);
    BasePanelUI* GetPanelBase(const std::string& panelName);
    Node* CanvasNode();
    // Builds the template into the root canvas and takes its panel; logs and cleans up on failure.
    BasePanelUI* Instantiate(const std::string& path);
    void FitUnderCanvas(Node& node, RectTransform* rect);

    bool activated_ = false;
};

}  // namespace torvane
