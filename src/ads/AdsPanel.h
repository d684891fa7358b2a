// The promotion carousel: one full-screen picture at a time from the panel manager's entries, arrows
// to the previous and next entry (wrapping round at both ends) and a button that acts on the entry
// shown: a page opens in the browser, a store entry opens its market page, the player group its
// invitation; acting closes the carousel. Each ShowAds starts at a random entry.
#pragma once

#include "engine/Handle.h"
#include "engine/Templates.h"
#include "engine/Vector.h"
#include "ui/AdsPanelData.h"
#include "ui/BasePanelUI.h"

#include <functional>
#include <string>
#include <vector>

namespace torvane {

class BackgroundFitter;
class Browser;
class Button;
class Text;

class AdsPanel : public BasePanelUI {
  public:
    Button* leftButton = nullptr;
    Button* rightButton = nullptr;
    Button* freePlayButton = nullptr;
    Text* freeButtonText = nullptr;
    BackgroundFitter* background = nullptr;
    std::vector<AdsPanelData> data;
    int curIndex = 0;

    // Where its pages open; set by the template.
    Browser* browser = nullptr;
    std::string marketAddress;  // the Android market, for store entries

    void ShowAds();
    void BtnEvent() override;

    // Shows entry `i`; an index outside the entries changes nothing.
    void ShowEntry(int i);
    void Next();
    void Previous();
    void Act();

    struct TemplateSetup {
        Browser* browser = nullptr;
        std::string marketAddress;
        // The natural size of a picture, for the fitter.
        std::function<Vec2(const std::string& sprite)> pictureSize;
    };
    static TemplateBuilder Template(TemplateSetup setup);
};

}  // namespace torvane
