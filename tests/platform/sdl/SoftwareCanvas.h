// Test helper: SDL's software renderer on a plain surface of its own (pixels are exact, no window
// needed) with the picture and text caches and the scene renderer drawing through it.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextPainter.h"
#include "platform/sdl/TextureCache.h"

namespace torvane::test {

struct SoftwareCanvas {
    SDL_Surface* target;
    SDL_Renderer* renderer;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextPainter> texts;
    std::unique_ptr<SceneRenderer> scene;

    SoftwareCanvas(int width, int height)
        : target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(target)),
          textures(std::make_unique<TextureCache>(renderer, TORVANE_SOURCE_DIR "/assets")),
          texts(std::make_unique<TextPainter>(renderer,
                                              FontLocator::Regular(TORVANE_BINARY_DIR "/generated-assets"),
                                              FontLocator::Bold(TORVANE_BINARY_DIR "/generated-assets"))),
          scene(std::make_unique<SceneRenderer>(renderer, *textures, *texts)) {}
    ~SoftwareCanvas() {
        scene.reset();
        texts.reset();
        textures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
};

}  // namespace torvane::test
