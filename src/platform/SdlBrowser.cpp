#include "platform/SdlBrowser.h"

#include "engine/Log.h"

#include <SDL.h>

namespace torvane {

bool SdlBrowser::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("platform", "the browser did not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace torvane
