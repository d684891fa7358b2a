// One drawing step of a frame, resolved to what SDL needs: a texture copied to a box with a tint, or a
// filled box. A frame is the ordered list of them; two equal commands put the same pixels on screen,
// which is what lets the renderer redraw only where a frame differs from the one before.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace torvane {

struct DrawCommand {
    const void* source = nullptr;  // the component that drew it: matches a command across frames
    SDL_Texture* texture = nullptr;  // none: a filled box
    SDL_FRect box{};                 // output pixels, y down
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::uint64_t revision = 0;  // a streaming texture's content: a new video frame is new pixels
    // Output pixels this command paints whatever lies beneath (see Occlusion.h); follows from the
    // fields above, so it takes no part in comparing commands.
    SDL_Rect covers{};

    // Whole pixels this command may touch: its box rounded outward, with a pixel for filtering.
    SDL_Rect Bounds() const;
    bool SamePixels(const DrawCommand& other) const;
    void Execute(SDL_Renderer* renderer) const;
};

}  // namespace torvane
