/*
 * Builds panels from templates under the root canvas and keeps them by name for reuse. A panel
 * request looks in the registry first, builds and registers a panel when no living one is found,
 * and fits it under the canvas in both cases; message boxes take the same building step but skip
 * the registry. The registry holds handles, not ownership, so an entry is tested with Exists
 * before its panel is used.
 */
#include "ui/UIManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "ui/BasePanelUI.h"
#include "ui/MessageBoxUI.h"

#include <utility>
#include <vector>

namespace torvane {

namespace {

// A panel counts only while it and its element exist; one already doomed by OnClose counts as gone.
bool Exists(BasePanelUI* panel) {
    return panel && !panel->GetNode().IsDestroying();
}

}  // namespace

UIManager& UIManager::CreateRootCanvas(World& world, Node* parent) {
    Node& node = world.CreateNode(kRootCanvasName, parent);
    // Kept inactive while the parts are added, so that OnEnable runs at the later SetActive(true),
    // with rootCanvas and the single instance already in place.
    node.SetActive(false);
    Canvas& canvas = node.AddComponent<Canvas>();
    node.AddComponent<GraphicRaycaster>();
    UIManager& manager = node.AddComponent<UIManager>();
    manager.rootCanvas = &canvas;
    Singleton<UIManager>::SetInstance(manager);
    node.SetActive(true);
    return manager;
}

void UIManager::OnEnable() {
    // Only the first activation does the setup; enabling the manager again leaves the canvas as it
    // is.
    if (activated_) return;
    activated_ = true;
    Node& node = GetNode();
    if (!rootCanvas) {
        // A bare instance (made by Singleton) brings its own canvas.
        Canvas* canvas = node.GetComponent<Canvas>();
        if (!canvas) {
            canvas = &node.AddComponent<Canvas>();
            if (!node.GetComponent<GraphicRaycaster>()) node.AddComponent<GraphicRaycaster>();
        }
        rootCanvas = canvas;
    }
    OnScreenSizeChanged();
}

// A phone keeps its orientation; a desktop window can change shape at any time, so the rule is
// applied again on every resize, or the screens would be cut off or misplaced.
void UIManager::OnScreenSizeChanged() {
    Canvas* canvas = rootCanvas.Get();
    if (!canvas) return;
    const OrthoCamera& camera = GetWorld().Camera();
    bool portrait = camera.ScreenHeight() > camera.ScreenWidth();
    canvas->referenceResolution = portrait ? Vec2{750, 1334} : Vec2{1334, 750};
    canvas->mustFit = {750, 1334};  // the screens' portrait layout, whole in any window
    canvas->OnScreenSizeChanged();
}

Node* UIManager::CanvasNode() {
    Canvas* canvas = rootCanvas.Get();
    // Without a canvas the manager's own node serves as parent, so callers get a node in either
    // case.
    return canvas ? &canvas->GetNode() : &GetNode();
}

BasePanelUI* UIManager::Instantiate(const std::string& path) {
    World& world = GetWorld();
    Node* node = world.Templates().Instantiate(path, world, *CanvasNode());
    if (!node) return nullptr;  // the registry has logged the missing template
    auto* panel = node->GetComponent<BasePanelUI>();
    if (!panel) {
        Log::Error("ui", "template {} carries no panel", path);
        // The template has already been built into the canvas by now, so a node without a panel
        // must be removed here or it would stay on screen with no one holding it.
        node->Destroy();
        return nullptr;
    }
    return panel;
}

void UIManager::FitUnderCanvas(Node& node, RectTransform* rect) {
    node.SetParent(*CanvasNode(), false);
    node.SetLocalPosition(Vec3::Zero());
    node.SetLocalScale(Vec3::One());
    if (rect) {
        // The layout owns the local position of a rect element; its anchored position says the same.
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = {0, 0};
    }
}

BasePanelUI* UIManager::GetPanelBase(const std::string& panelName) {
    BasePanelUI* panel = nullptr;
    if (auto it = panelDic.find(panelName); it != panelDic.end() && Exists(it->second.Get()))
        panel = it->second.Get();
    if (!panel) {
        panel = Instantiate(kPanelPath + panelName);
        if (!panel) return nullptr;
        // Only a newly made panel is activated; one found in the registry keeps the state it was
        // in.
        panel->GetNode().SetActive(true);
        AddPanel(panelName, panel);
    }
    // Runs for a found panel too, so each request puts the panel back under the canvas at position
    // zero and scale one, whatever moved it since.
    RectTransform* own = panel->CurRectTransform();
    FitUnderCanvas(own ? own->GetNode() : panel->GetNode(), own);
    return panel;
}

void UIManager::AddPanel(const std::string& panelName, BasePanelUI* panel) {
    if (!panel) {
        Log::Error("ui", "AddPanel {}: no panel given", panelName);
        // A null panel leaves an entry already under this name untouched.
        return;
    }
    while (panelDic.contains(panelName)) RemovePanel(panelName);
    panelDic.emplace(panelName, panel);
}

void UIManager::RemovePanel(const std::string& panelName) {
    auto it = panelDic.find(panelName);
    if (it == panelDic.end()) return;
    BasePanelUI* panel = it->second.Get();
    // The panel is read out first because erasing invalidates the iterator, and the entry goes
    // before the node is destroyed, so code run by the destruction no longer finds the name.
    panelDic.erase(it);
    if (Exists(panel)) panel->GetNode().Destroy();
}

void UIManager::HideAllPanelWithout(const std::string& withoutPanelName) {
    // A hide callback may open or remove panels; walk a copy.
    std::vector<std::pair<std::string, Handle<BasePanelUI>>> entries(panelDic.begin(), panelDic.end());
    for (auto& [name, handle] : entries) {
        if (name == withoutPanelName) continue;
        // The handle is read at its turn, not when the copy is made, so a panel destroyed by an
        // earlier Hide is skipped.
        BasePanelUI* panel = handle.Get();
        if (Exists(panel) && panel->IsShow()) panel->Hide();
    }
}

Node* UIManager::InstantiateItem(const std::string& path, Node& parent) {
    return CreateItem(TemplateRef{path}, parent);
}

void UIManager::DiscardItem(Node& item) {
    Log::Error("ui", "template {} does not make the item asked for", kGameItemPath);
    item.Destroy();
}

MessageBoxUI* UIManager::GetMessageBoxUI() {
    BasePanelUI* panel = Instantiate(std::string(kPanelPath) + "MessageBoxUI");
    // A null panel casts to null as well; the check below then tells a failed build, already
    // logged, from a panel of another type, which still has to be logged and destroyed.
    auto* box = dynamic_cast<MessageBoxUI*>(panel);
    if (!box) {
        if (panel) {
            Log::Error("ui", "template {}MessageBoxUI carries no MessageBoxUI", kPanelPath);
            panel->GetNode().Destroy();
        }
        return nullptr;
    }
    RectTransform* root = box->rootRect.Get();
    if (!root) {
        Log::Error("ui", "message box has no rootRect, placing the box itself");
        root = box->CurRectTransform();
    }
    // Falls back from rootRect to the box's own rect and then to its bare node, where only
    // position and scale are reset.
    FitUnderCanvas(root ? root->GetNode() : box->GetNode(), root);
    return box;
}

std::string UIManager::GetGameIcon(const std::string& _iconName) {
    std::string path = kIconPath + _iconName;
    // The function is tested before the call because calling an empty std::function throws.
    if (!ResourceExists || !ResourceExists(path)) {
        Log::Error("ui", "获取ICON 失败，icon名字 ： {}", _iconName);
        return {};
    }
    return path;
}

RectTransform* UIManager::GetRectTransform() {
    auto* rect = GetNode().GetComponent<RectTransform>();
    if (!rect) Log::Error("ui", "GetManagerRecttransform is null");
    return rect;
}

}  // namespace torvane
