/*
 * Copies the renderer's current pixels into a surface of its output size and can write that
 * surface as a PNG, with each failure logged and reported through the return value.
 */
#include "platform/sdl/Screenshot.h"

#include "engine/Log.h"

#include <SDL_image.h>

namespace torvane {

SurfacePtr Screenshot::Capture(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error("render", "screenshot: no output size: {}", SDL_GetError());
        return nullptr;
    }
    // Owned from here on, so the early return below frees it.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Log::Error("render", "screenshot: no surface: {}", SDL_GetError());
        return nullptr;
    }
    // Passing the surface's own pitch keeps rows in place even if they are padded beyond w * 4
    // bytes.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
        Log::Error("render", "screenshot: pixels not readable: {}", SDL_GetError());
        return nullptr;
    }
    return surface;
}

bool Screenshot::SavePng(SDL_Renderer* renderer, const std::string& path) {
    SurfacePtr surface = Capture(renderer);
    if (!surface) return false;
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Error("render", "screenshot: {} not written: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace torvane
