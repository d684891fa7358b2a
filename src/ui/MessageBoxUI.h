// A one- or two-button message box. The caller takes it from the panel manager, fills it with
// ShowMessageOneBtn or ShowMessageTwoBtn (neither shows it: the template is visible as built), and
// a press on OK or cancel runs the matching callback while the box is still on screen, then closes
// the box for good. The close button, where a template has one, only hides it.
//
// Template "UI/Panel/MessageBoxUI" (BuildTemplate): a dimmed full-screen blocker that keeps the
// pointer off everything beneath, a centred panel background, the content text, and the cancel
// and OK buttons side by side under it (the texts "MessageBox_Cancel" and "MessageBox_OK" of the
// string tables unless told otherwise).
#pragma once

#include "engine/Handle.h"
#include "ui/BasePanelUI.h"

#include <string>

namespace torvane {

class Button;
class Node;
class Text;
class World;

class MessageBoxUI : public BasePanelUI {
  public:
    Handle<Text> contentText;
    Handle<Button> okButton;
    Handle<Text> okText;
    Handle<Button> cancelButton;
    Handle<Text> cancelText;
    BtnEventCallBack OKCallBack;
    BtnEventCallBack CancelCallBack;

    // Back cancels; a box without a cancel button only informs, so back acknowledges it.
    Button* BackButton() const override;

    // Hides the cancel button; an empty `_okText` keeps the OK label as it is.
    void ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack,
                           const std::string& _okText = {});
    // Empty `ok` or `cancel` keeps that label; the cancel button's visibility is left alone.
    void ShowMessageTwoBtn(const std::string& content, const std::string& ok, const std::string& cancel,
                           BtnEventCallBack _okCallBack, BtnEventCallBack _cancelCallBack);

    void BtnEvent() override;
    void OnOKBtnClick();
    void OnCancelBtnClick();
    void OnRealse() override;

    static Node& BuildTemplate(World& world, Node& parent);
};

}  // namespace torvane
