/*
 * Works out which output pixels a drawing surely hides. The opaque rectangle of a picture is
 * measured once in texels, then mapped through mirroring and scaling onto the drawn box, pulled in
 * by margins and rounded inward to whole pixels. An empty rectangle means that nothing can be
 * counted on.
 */
#include "platform/sdl/Occlusion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace torvane {
namespace {

const Uint32* Row(const SDL_Surface* surface, int y) {
    // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
}

bool OpaqueSpan(const SDL_Surface* surface, int y, int from, int to) {
    const Uint32 alpha = surface->format->Amask;
    const Uint32* row = Row(surface, y);
    for (int x = from; x < to; ++x)
        if ((row[x] & alpha) != alpha) return false;
    return true;
}

// The whole pixels whose centres lie in [lo, hi] on one axis, as [first, end).
void PixelsBetween(float lo, float hi, int& first, int& end) {
    // With lo 1.0 and hi 4.0 this gives [1, 4): the centres 1.5, 2.5 and 3.5 lie inside.
    first = static_cast<int>(std::ceil(lo - 0.5f));
    end = static_cast<int>(std::floor(hi - 0.5f)) + 1;
}

// A texel's neighbour (and float error) on each side: sampled pixels keep this far inside the opaque
// texels and the drawn box.
constexpr float kTexelMargin = 1.5f;
constexpr float kBoxMargin = 1.0f;

}  // namespace

SDL_Rect OpaqueTexels(const SDL_Surface* surface) {
    if (surface->w <= 0 || surface->h <= 0) return {};
    const Uint32 alpha = surface->format->Amask;
    auto opaque = [alpha](Uint32 pixel) { return (pixel & alpha) == alpha; };
    int mid = surface->h / 2;
    const Uint32* row = Row(surface, mid);
    // `right` is exclusive: it starts on the middle texel, known to be opaque, so the second loop
    // steps past it at least once.
    int left = surface->w / 2, right = left;
    if (!opaque(row[left])) return {};
    while (left > 0 && opaque(row[left - 1])) --left;
    while (right < surface->w && opaque(row[right])) ++right;
    int top = mid, bottom = mid + 1;
    while (top > 0 && OpaqueSpan(surface, top - 1, left, right)) --top;
    while (bottom < surface->h && OpaqueSpan(surface, bottom, left, right)) ++bottom;
    return {left, top, right - left, bottom - top};
}

SDL_Rect CoveredPixels(SDL_FRect box, int width, int height, SDL_Rect opaque, SDL_RendererFlip flip) {
    if (width <= 0 || height <= 0 || opaque.w <= 0 || opaque.h <= 0 || box.w <= 0 || box.h <= 0) return {};
    int x0 = opaque.x, x1 = opaque.x + opaque.w, y0 = opaque.y, y1 = opaque.y + opaque.h;
    // Mirroring swaps the ends: of 10 texels, the opaque 2 to 5 become 5 to 8.
    if (flip & SDL_FLIP_HORIZONTAL) x0 = width - (opaque.x + opaque.w), x1 = width - opaque.x;
    if (flip & SDL_FLIP_VERTICAL) y0 = height - (opaque.y + opaque.h), y1 = height - opaque.y;
    float sx = box.w / static_cast<float>(width), sy = box.h / static_cast<float>(height);
    // Ten opaque texels over a box 20 wide at 0 give a scale of 2, so the texel margin wins: 3 to
    // 17. Shrunk tenfold, that margin is 0.15 pixels and the box margin of 1 wins.
    float left = std::max(box.x + (static_cast<float>(x0) + kTexelMargin) * sx, box.x + kBoxMargin);
    float right = std::min(box.x + (static_cast<float>(x1) - kTexelMargin) * sx, box.x + box.w - kBoxMargin);
    float top = std::max(box.y + (static_cast<float>(y0) + kTexelMargin) * sy, box.y + kBoxMargin);
    float bottom = std::min(box.y + (static_cast<float>(y1) - kTexelMargin) * sy, box.y + box.h - kBoxMargin);
    int px0, px1, py0, py1;
    PixelsBetween(left, right, px0, px1);
    PixelsBetween(top, bottom, py0, py1);
    if (px1 <= px0 || py1 <= py0) return {};
    return {px0, py0, px1 - px0, py1 - py0};
}

SDL_Rect CoveredPixels(SDL_FRect box) {
    int px0, px1, py0, py1;
    PixelsBetween(box.x + kBoxMargin, box.x + box.w - kBoxMargin, px0, px1);
    PixelsBetween(box.y + kBoxMargin, box.y + box.h - kBoxMargin, py0, py1);
    // The margins meet in a small box: a fill 2 wide at 0 leaves 1 to 1, which holds no pixel
    // centre.
    if (px1 <= px0 || py1 <= py0) return {};
    return {px0, py0, px1 - px0, py1 - py0};
}

}  // namespace torvane
