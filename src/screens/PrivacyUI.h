// The consent screen: a text naming the game with two links (privacy policy, user agreement) that
// open in the system browser, an agree and a refuse button. Whoever asks for consent shows it with
// ShowPrivacyUI and decides what the two buttons do; agreeing also hides the screen, refusing
// leaves it on screen.
#pragma once

#include "engine/Renderers.h"
#include "screens/DocumentAddresses.h"
#include "ui/BasePanelUI.h"

#include <string>

namespace torvane {

class Browser;
class Button;
class GlyphLayout;
class Node;
class PrivacyHyperText;
class Text;
class World;

class PrivacyUI : public BasePanelUI {
  public:
    PrivacyHyperText* hyperText = nullptr;
    Color hyperColor;
    // The two link phrases, in the player's language ("《隐私政策》", "《用户协议》" in Chinese).
    std::string privacyStr;
    std::string userAgreementStr;
    Text* privacyText = nullptr;  // holds the placeholder "GameName"
    Button* okButton = nullptr;
    Text* okText = nullptr;
    Button* cancelButton = nullptr;
    Text* cancelText = nullptr;
    BtnEventCallBack OKCallBack;
    BtnEventCallBack CancelCallBack;

    // Set by the scene builder: where the links open, and the name that replaces "GameName".
    Browser* browser = nullptr;
    DocumentAddresses documents;
    std::string gameName;

    // Empty button texts keep the labels as they are.
    void ShowPrivacyUI(const std::string& ok, const std::string& cancel, BtnEventCallBack _okCallBack,
                       BtnEventCallBack _cancelCallBack);
    void BtnEvent() override;

    // `glyphs` lays the consent text out for its links; not owned.
    static PrivacyUI& Build(World& world, Node& canvas, GlyphLayout& glyphs);
};

}  // namespace torvane
