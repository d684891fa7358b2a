#include "app/DeveloperKeys.h"

#include "engine/Singleton.h"
#include "screens/GameOverUI.h"
#include "screens/PrivacyUI.h"
#include "services/Localization.h"

namespace torvane {

bool DeveloperKeys::Press(Key key) {
    if (!enabled_) return false;
    if (key == Key::A && scene_.gameOverUI) {
        scene_.gameOverUI->Show();
        return true;
    }
    if (key == Key::P && scene_.privacyUI) {
        Localization& texts = Singleton<Localization>::Instance();
        scene_.privacyUI->ShowPrivacyUI(texts.GetString("Privacy_Agree"), texts.GetString("Privacy_Refuse"),
                                        nullptr, nullptr);
        return true;
    }
    return false;
}

}  // namespace torvane
