/*
 * Holds what the renderer needs from one drawing step: the pixels it may touch, whether it equals
 * another step, and the SDL calls that draw it.
 */
#include "platform/sdl/DrawCommand.h"

#include <cmath>

namespace torvane {

// A box at x 10.2 with width 5 spans 10.2 to 15.2, so left is 9, right is 17 and the width 8.
SDL_Rect DrawCommand::Bounds() const {
    int left = static_cast<int>(std::floor(box.x)) - 1, top = static_cast<int>(std::floor(box.y)) - 1;
    int right = static_cast<int>(std::ceil(box.x + box.w)) + 1, bottom = static_cast<int>(std::ceil(box.y + box.h)) + 1;
    return {left, top, right - left, bottom - top};
}

// The source is left out, as it does not affect the picture. The revision is compared because a
// texture's content can change behind the same pointer.
bool DrawCommand::SamePixels(const DrawCommand& other) const {
    return texture == other.texture && box.x == other.box.x && box.y == other.box.y && box.w == other.box.w &&
           box.h == other.box.h && color.r == other.color.r && color.g == other.color.g &&
           color.b == other.color.b && color.a == other.color.a && blend == other.blend &&
           flip == other.flip && revision == other.revision;
}

void DrawCommand::Execute(SDL_Renderer* renderer) const {
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &box);
        return;
    }
    // Tint and blend live on the texture, which other commands share: set them for every copy.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, blend);
    if (flip != SDL_FLIP_NONE) SDL_RenderCopyExF(renderer, texture, nullptr, &box, 0, nullptr, flip);
    else SDL_RenderCopyF(renderer, texture, nullptr, &box);
}

}  // namespace torvane
