// The contract every screen of the game follows. A panel is a UI element carrying one behaviour
// derived from BasePanelUI. Its visibility is the own active flag of `rootRect` (the panel's own
// element or a child of it); Show(onHideCallBack) stores a callback that every later Hide() fires;
// OnClose() hides without that callback and throws the panel away.
//
// Init() runs once, when the panel first becomes active, and wires the buttons through BtnEvent().
// Listeners are only ever added, so BtnEvent must run once per panel; running it from Init
// guarantees that. Builders therefore create a panel's object inactive, set its fields, then
// activate it, so Init sees them. Overrides of Init and BtnEvent call the base first.
//
// Show() also draws the panel above every other panel beside it (the screen a button opens covers
// the one that opened it and takes its taps, whoever shows it, in whatever order the screens were
// built); elements beside the panels that are not panels keep their place.
//
// A screen that overrides one Show must bring the other into scope (`using BasePanelUI::Show;`),
// or C++ hides it.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

#include <functional>

namespace torvane {

class Button;
class RectTransform;

// Every panel-related notification: hide callbacks, message-box buttons, consent buttons.
using BtnEventCallBack = std::function<void()>;

class BasePanelUI : public Behaviour {
  public:
    BtnEventCallBack panelHideEvent;
    Handle<RectTransform> rootRect;
    Handle<Button> closeBtn;  // optional

    virtual void Init();
    virtual void BtnEvent();
    virtual void Show(BtnEventCallBack onHideCallBack);
    virtual void Show();
    virtual void Hide();
    virtual void OnClose();
    virtual void OnRealse();

    // What the back key (Esc, a phone's back button) presses on this panel when it is on top:
    // the close button unless a screen names another; nullptr when the key does nothing here.
    virtual Button* BackButton() const { return closeBtn.Get(); }

    void SetAsFirst();
    void SetAsLast();
    bool IsShow() const;
    // The panel's own rectangle, looked up once.
    RectTransform* CurRectTransform();

  protected:
    // Final so that a screen cannot lose its one-time Init by forgetting to call the base.
    void OnEnable() final;

  private:
    void RaiseAbovePanels();

    Handle<RectTransform> curRectTransform;
    bool initialised_ = false;
};

}  // namespace torvane
