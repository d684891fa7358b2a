/*
 * Builds, fills and wires a modal box. BuildTemplate creates the tree and activates it, and a
 * ShowMessage call then sets the texts and callbacks. A press goes from the button's listener to
 * OnOKBtnClick or OnCancelBtnClick, which runs the stored callback and then closes the box.
 * Closing reaches OnRealse, where the node is destroyed and both callbacks are dropped.
 */
#include "ui/MessageBoxUI.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Localization.h"

namespace torvane {

namespace {

const Color kInk = ColorFromHex(0x2B2140);

// Runs a stored callback through a copy: it may fill the box again and replace itself.
void Run(const BtnEventCallBack& callback) {
    if (!callback) return;
    // Assigning to a std::function destroys the callable it held, so running the member directly
    // could pull the captures away from a callback that replaces itself.
    BtnEventCallBack copy = callback;
    copy();
}

}  // namespace

void MessageBoxUI::ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack,
                                     const std::string& _okText) {
    OKCallBack = std::move(callBack);
    if (Text* text = contentText.Get()) text->text = content;
    // Only the node is switched off; the cancelButton handle and CancelCallBack stay as they were.
    if (Button* cancel = cancelButton.Get()) cancel->GetNode().SetActive(false);
    if (Text* label = okText.Get(); label && !_okText.empty()) label->text = _okText;
}

void MessageBoxUI::ShowMessageTwoBtn(const std::string& content, const std::string& ok,
                                     const std::string& cancel, BtnEventCallBack _okCallBack,
                                     BtnEventCallBack _cancelCallBack) {
    // Both callbacks are replaced even when the new ones are empty; a button with an empty
    // callback just closes the box.
    OKCallBack = std::move(_okCallBack);
    CancelCallBack = std::move(_cancelCallBack);
    if (Text* text = contentText.Get()) text->text = content;
    if (Text* label = okText.Get(); label && !ok.empty()) label->text = ok;
    if (Text* label = cancelText.Get(); label && !cancel.empty()) label->text = cancel;
}

void MessageBoxUI::BtnEvent() {
    // The base attaches the close button. OK and cancel are wired from their handles as they stand
    // at this moment, so a button assigned later would get no listener.
    BasePanelUI::BtnEvent();
    Handle<MessageBoxUI> self(this);
    if (Button* ok = okButton.Get())
        ok->onClick.AddListener([self] {
            if (MessageBoxUI* box = self.Get()) box->OnOKBtnClick();
        });
    if (Button* cancel = cancelButton.Get())
        cancel->onClick.AddListener([self] {
            if (MessageBoxUI* box = self.Get()) box->OnCancelBtnClick();
        });
}

void MessageBoxUI::OnOKBtnClick() {
    // The callback runs first, while the box and its fields are still there. The box closes
    // afterwards in any case, even if the callback has filled it with a new message.
    Run(OKCallBack);
    BasePanelUI::OnClose();
}

void MessageBoxUI::OnCancelBtnClick() {
    Run(CancelCallBack);
    BasePanelUI::OnClose();
}

void MessageBoxUI::OnRealse() {
    BasePanelUI::OnRealse();
    // Emptying the callbacks releases whatever they captured. These lines run after Destroy has
    // been called on the node, so they rely on this object outliving that call.
    OKCallBack = nullptr;
    CancelCallBack = nullptr;
}

namespace {

// Makes a button with a caption child and hands both components back through `button` and `label`;
// the returned node can be ignored.
Node& AddButton(World& world, Node& parent, const char* name, const char* sprite, const std::string& caption,
                Button*& button, Text*& label) {
    Node& node = world.CreateNode(name, &parent);
    node.AddComponent<RectTransform>();
    node.AddComponent<Image>(sprite);
    button = &node.AddComponent<Button>();
    Node& text = world.CreateNode("Text", &node);
    auto& rect = text.AddComponent<RectTransform>();
    // Stretch goes first because the anchors set below narrow the area it gives. On a button 74
    // units high, the caption then spans from about 16 to 72 units above the bottom.
    rect.Stretch();
    // The caption sits on the button's upper face, above its lip.
    rect.anchorMin = {0, 0.22f};
    rect.anchorMax = {1, 0.97f};
    label = &text.AddComponent<Text>(caption, 34);
    label->alignment = TextAnchor::MiddleCenter;
    label->color = kInk;
    return node;
}

}  // namespace

Node& MessageBoxUI::BuildTemplate(World& world, Node& parent) {
    Node& root = world.CreateNode("MessageBoxUI", &parent);
    root.SetActive(false);
    auto& rootRect = root.AddComponent<RectTransform>();
    rootRect.Stretch();
    auto& box = root.AddComponent<MessageBoxUI>();
    box.rootRect = &rootRect;

    // Made before PanelBg so that it is drawn beneath it; as a later sibling it would darken the
    // box and lie over its buttons.
    Node& blocker = world.CreateNode("Blocker", &root);
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>(ColorFromHex(0x000000, 0.6f));

    Node& panel = world.CreateNode("PanelBg", &root);
    panel.AddComponent<RectTransform>().Pin({0.5f, 0.5f}, {560, 700});
    panel.AddComponent<Image>("UI/Art/UI/PanelBg");

    Node& content = world.CreateNode("ContentText", &panel);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.Stretch();
    // On the 700-unit panel the text area runs from 210 to 574 units above the bottom, and it is
    // 560 - 80 = 480 wide.
    contentRect.anchorMin = {0, 0.3f};
    contentRect.anchorMax = {1, 0.82f};
    contentRect.sizeDelta = {-80, 0};
    auto& contentLabel = content.AddComponent<Text>("", 36);
    contentLabel.alignment = TextAnchor::MiddleCenter;
    contentLabel.color = kInk;
    box.contentText = &contentLabel;

    Node& buttons = world.CreateNode("Buttons", &panel);
    auto& buttonsRect = buttons.AddComponent<RectTransform>();
    buttonsRect.anchorMin = {0, 0};
    buttonsRect.anchorMax = {1, 0};
    buttonsRect.pivot = {0.5f, 0};
    // The row is 560 - 60 = 500 wide, enough for two 222-unit cells and the 30-unit gap (474). It
    // reaches from 60 to 160 units above the panel's bottom, below the text area.
    buttonsRect.sizeDelta = {-60, 100};
    buttonsRect.anchoredPosition = {0, 60};
    // Centred, so the OK button stands in the middle once the cancel button is hidden.
    auto& grid = buttons.AddComponent<GridLayoutGroup>(Vec2{222, 74}, Vec2{30, 0}, 2);
    grid.childAlignment = TextAnchor::MiddleCenter;

    // Both AddButton calls write into these two variables, so each pair has to be stored in the
    // box before the next call.
    Button* button = nullptr;
    Text* label = nullptr;
    // The captions are filled here, not at the box's first activation: a caller sets its own right
    // after taking the box, before its first frame.
    AddButton(world, buttons, "CancelButton", "UI/Art/UI/ButtonSecondary", FixedText("MessageBox_Cancel"),
              button, label);
    box.cancelButton = button;
    box.cancelText = label;
    AddButton(world, buttons, "OKButton", "UI/Art/UI/ButtonPrimary", FixedText("MessageBox_OK"), button,
              label);
    box.okButton = button;
    box.okText = label;

    // Activation leads to Init and BtnEvent, which read okButton and cancelButton, so it must come
    // after both are set.
    root.SetActive(true);
    return root;
}

Button* MessageBoxUI::BackButton() const {
    // Tests the node as well as the handle, because a one-button message hides the cancel button
    // without clearing its handle. The result is nullptr when there is no OK button either.
    Button* cancel = cancelButton.Get();
    if (cancel && cancel->GetNode().ActiveInHierarchy()) return cancel;
    return okButton.Get();
}

}  // namespace torvane
