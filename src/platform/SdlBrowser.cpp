/*
 * Passes the address to SDL, whose 0 means success, and logs SDL's message on failure.
 */
#include "platform/SdlBrowser.h"

#include "engine/Log.h"

#include <SDL.h>

namespace torvane {

bool SdlBrowser::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error("browser", "{} not opened: {}", url, SDL_GetError());
    return false;
}

}  // namespace torvane
