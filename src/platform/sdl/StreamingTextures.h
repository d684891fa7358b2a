// Streaming textures for the RawImages of a scene, one per image, refilled only when the image's
// revision moved. Textures of images not drawn in a frame are freed at its end, so a finished video
// gives its memory back.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace torvane {

class RawImage;

class StreamingTextures {
  public:
    explicit StreamingTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StreamingTextures();
    StreamingTextures(const StreamingTextures&) = delete;
    StreamingTextures& operator=(const StreamingTextures&) = delete;

    // The image's pixels as a texture, nullptr when it has none or no texture can be made (logged once).
    SDL_Texture* Get(const RawImage& image);
    void EndFrame();

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t revision = 0;
        bool used = false;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const RawImage*, Entry> entries_;
    bool failureLogged_ = false;
};

}  // namespace torvane
