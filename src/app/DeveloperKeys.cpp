/*
 * Maps key presses to screens for debugging. Press checks the switch first, then the key together
 * with its screen, so a key whose screen is missing counts as not handled and returns false.
 */
#include "app/DeveloperKeys.h"

#include "ads/MessageAdsTweenUI.h"
#include "ads/MessageAdsUI.h"
#include "app/Main.h"
#include "engine/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/GameOverUI.h"
#include "screens/PrivacyUI.h"
#include "services/Localization.h"
#include "ui/UIManager.h"

namespace torvane {

bool DeveloperKeys::Press(Key key) {
    if (!enabled_) return false;
    if (key == Key::A && scene_.gameOverUI) {
        scene_.gameOverUI->Show();
        return true;
    }
    if (key == Key::P && scene_.privacyUI) {
        Localization& texts = Singleton<Localization>::Instance();
        // No callbacks are passed, so an answer given here neither stores the consent nor starts
        // the services.
        scene_.privacyUI->ShowPrivacyUI(texts.GetString("Privacy_Agree"), texts.GetString("Privacy_Refuse"),
                                        nullptr, nullptr);
        return true;
    }
    if (key == Key::M) return ShowMessageAds<MessageAdsTweenUI>();
    if (key == Key::N) return ShowMessageAds<MessageAdsUI>();
    return false;
}

template <typename Panel>
bool DeveloperKeys::ShowMessageAds() {
    auto* panel = Singleton<UIManager>::Instance().GetPanel<Panel>(Panel::kName);
    const ZelkGameData* title = Singleton<Main>::Instance().GetRandomZelkGameData();
    // Both are checked before the panel is filled, so a failed press leaves its icon and text as
    // they were.
    if (!panel || !title) return false;
    panel->icon->sprite = Singleton<UIManager>::Instance().GetGameIcon(title->iconName);
    panel->content->text = title->name + "\n" + title->introduce;
    panel->Show();
    return true;
}

}  // namespace torvane
