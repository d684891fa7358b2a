#include "app/DeveloperKeys.h"

#include "screens/GameOverUI.h"

namespace torvane {

bool DeveloperKeys::Press(Key key) {
    if (!enabled_) return false;
    if (key == Key::A && scene_.gameOverUI) {
        scene_.gameOverUI->Show();
        return true;
    }
    return false;
}

}  // namespace torvane
