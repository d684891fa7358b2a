/*
 * Builds the page address from the configured host and the game's id and passes it to the browser,
 * whose answer is ignored.
 */
#include "platform/BrowserStoreApp.h"

#include "engine/Log.h"
#include "platform/Browser.h"

namespace torvane {

// Only the host is copied; the browser must outlive this object.
BrowserStoreApp::BrowserStoreApp(Browser& browser, std::string webHost)
    : browser_(browser), webHost_(std::move(webHost)) {}

void BrowserStoreApp::OpenOnHYKB(const std::string& gameId) {
    if (webHost_.empty()) {
        Log::Error("store", "no store web host is configured; the store page is not opened");
        return;
    }
    browser_.OpenURL("https://" + webHost_ + "/a/" + gameId + ".htm");
}

}  // namespace torvane
