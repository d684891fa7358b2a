/*
 * Carries a panel from its first activation to its destruction. OnEnable leads once to Init and
 * BtnEvent, which attach Hide to the close button. From then on Show and Hide switch the rootRect
 * element, and panelHideEvent passes a callback from one to the other. OnClose hides the element
 * and destroys the panel's own node through the virtual OnRealse.
 */
#include "ui/BasePanelUI.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace torvane {

void BasePanelUI::OnEnable() {
    if (initialised_) return;
    // Set before Init runs, so an activation caused from inside Init returns at once instead of
    // adding the listeners twice.
    initialised_ = true;
    Init();
}

void BasePanelUI::Init() {
    BtnEvent();
}

void BasePanelUI::BtnEvent() {
    Button* button = closeBtn.Get();
    if (!button) return;
    // The listener keeps a handle instead of `this`, so a press arriving after the panel is gone
    // finds nullptr and does nothing.
    Handle<BasePanelUI> self(this);
    button->onClick.AddListener([self] {
        if (BasePanelUI* panel = self.Get()) panel->Hide();
    });
}

void BasePanelUI::Show(BtnEventCallBack onHideCallBack) {
    // A virtual call, so a screen's override of Show() also runs here. The callback is stored even
    // if there was no rootRect to show, and an empty one replaces the previous one.
    Show();
    panelHideEvent = std::move(onHideCallBack);
}

void BasePanelUI::Show() {
    RectTransform* root = rootRect.Get();
    if (!root) {
        Log::Error("ui", "panel {} has no rootRect to show", GetNode().Name());
        return;
    }
    root->GetNode().SetActive(true);
    RaiseAbovePanels();
}

void BasePanelUI::Hide() {
    if (RectTransform* root = rootRect.Get()) {
        root->GetNode().SetActive(false);
    } else {
        Log::Error("ui", "panel {} has no rootRect to hide", GetNode().Name());
    }
    if (panelHideEvent) {
        // A copy: the callback may store another one while it runs.
        BtnEventCallBack callback = panelHideEvent;
        callback();
    }
}

void BasePanelUI::OnClose() {
    if (RectTransform* root = rootRect.Get()) root->GetNode().SetActive(false);
    OnRealse();
}

void BasePanelUI::OnRealse() {
    GetNode().Destroy();
}

void BasePanelUI::SetAsFirst() {
    if (RectTransform* own = CurRectTransform()) own->GetNode().SetAsFirstSibling();
}

void BasePanelUI::SetAsLast() {
    if (RectTransform* own = CurRectTransform()) own->GetNode().SetAsLastSibling();
}

void BasePanelUI::RaiseAbovePanels() {
    RectTransform* own = CurRectTransform();
    Node* parent = own ? own->GetNode().Parent() : nullptr;
    if (!parent) return;
    Node& node = own->GetNode();
    // Searches from the last sibling down to the one just after this panel and takes the place of
    // the first panel met. With this panel at 1 of five children it tries 4, 3 and 2; if 4 is no
    // panel and 3 is, it moves to 3 and element 4 stays above it.
    for (std::size_t i = parent->ChildCount(); i-- > node.SiblingIndex() + 1;) {
        if (parent->Child(i)->GetComponent<BasePanelUI>()) {
            node.SetSiblingIndex(i);
            return;
        }
    }
}

bool BasePanelUI::IsShow() const {
    RectTransform* root = rootRect.Get();
    return root && root->GetNode().ActiveSelf();
}

RectTransform* BasePanelUI::CurRectTransform() {
    if (!curRectTransform.WasSet()) curRectTransform = GetNode().GetComponent<RectTransform>();
    return curRectTransform.Get();
}

}  // namespace torvane
