/*
 * Hooks up the button once, at start, so `btn` must be set by then; the browser and page are read
 * at each click.
 */
#include "ads/JoinQQ.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "screens/ButtonSound.h"
#include "services/Util.h"

namespace torvane {

void JoinQQ::Start() {
    if (!btn) return;
    btn->onClick.AddListener([this] {
        PlayButtonSound();
        if (!browser || qqGroupPage.empty()) {
            Log::Error("ads", "no QQ group page to open");
            return;
        }
        Util::JionQQ(*browser, qqGroupPage);
    });
}

}  // namespace torvane
