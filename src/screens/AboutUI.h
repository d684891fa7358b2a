// The about screen: a back button and two buttons that open the privacy policy and the user
// agreement in the system browser.
#pragma once

#include "screens/DocumentAddresses.h"
#include "ui/BasePanelUI.h"

namespace torvane {

class Browser;
class Button;
class Node;
class World;

class AboutUI : public BasePanelUI {
  public:
    Button* backBtn = nullptr;
    Button* privacyBtn = nullptr;
    Button* userAgreementBtn = nullptr;
    Button* BackButton() const override { return backBtn; }

    // Set by the scene builder; without a browser the documents are not opened (logged).
    Browser* browser = nullptr;
    DocumentAddresses documents;

    void BtnEvent() override;

    static AboutUI& Build(World& world, Node& canvas);
};

// Opens `url` in `browser`, logging when there is none to open it in.
void OpenDocument(Browser* browser, const std::string& url);

}  // namespace torvane
