// Grey versions of the textures the renderer draws, for elements with the grey material: each pixel
// becomes its luminance (Rec. 601 weights), alpha kept. A grey texture is made by copying its source
// into a render target and reading the pixels back, so pictures and composed texts alike are greyed
// without their caches knowing. Grey textures not asked for in the last frames are freed, long before
// their sources can be, so a freed source's address never finds a stale grey copy.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace torvane {

class GreyTextures {
  public:
    explicit GreyTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~GreyTextures();
    GreyTextures(const GreyTextures&) = delete;
    GreyTextures& operator=(const GreyTextures&) = delete;

    // The grey copy of `source`, or `source` itself when no copy can be made (logged once).
    SDL_Texture* For(SDL_Texture* source);
    void EndFrame();

    static SDL_Color Grey(SDL_Color color);
    static constexpr std::uint64_t kKeepFrames = 2;

  private:
    struct Entry {
        SDL_Texture* grey = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* Make(SDL_Texture* source);

    SDL_Renderer* renderer_;
    std::unordered_map<SDL_Texture*, Entry> entries_;
    std::uint64_t frame_ = 0;
    bool failed_ = false;
};

}  // namespace torvane
