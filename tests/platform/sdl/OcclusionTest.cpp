// Where a picture hides what lies beneath it: the opaque texels of small pictures drawn as text, and
// the output pixels a drawing covers for boxes scaled, shifted by fractions of a pixel and mirrored.
#include "platform/sdl/Occlusion.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace torvane {
namespace {

// Used only in failure messages, as SDL_Rect has no stream operator of its own.
std::string Show(const SDL_Rect& r) {
    std::ostringstream out;
    out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
    return out.str();
}

// Empty rectangles count as equal wherever they lie, so a case expecting {} accepts any result
// without width or height. Otherwise all four fields must match.
bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b.w <= 0 || b.h <= 0;
    return SDL_RectEquals(&a, &b) == SDL_TRUE;
}

// '#' opaque, '+' half transparent, '.' transparent; the colour white, so only alpha tells them apart.
SDL_Surface* Picture(const std::vector<std::string>& rows, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long. The caller owns the surface and frees it.
    int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8 alpha = rows[y][x] == '#' ? 0xff : rows[y][x] == '+' ? 0x80 : 0;
            // The pitch is in bytes and may include padding, hence the division by 4 for a step in
            // pixels. SDL_MapRGBA puts alpha where the format keeps it, so one drawing serves each
            // channel order.
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, alpha);
        }
    return s;
}

TEST(Occlusion, OpaqueTexelsAreARectangleOfOnlyOpaquePixels) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        SDL_Rect expected;
    };
    // The expected rectangle is not always the largest one. With rounded corners, columns 1 to 4
    // over four rows would give 16 texels, yet the two full middle rows with 12 are expected. A
    // transparent middle gives nothing although the top row is opaque.
    const std::vector<Case> cases{
        {"all opaque", {"####", "####", "####"}, {0, 0, 4, 3}},
        {"a soft last row and column", {"####+", "####+", "####+", "+++++"}, {0, 0, 4, 3}},
        {"rounded corners", {".####.", "######", "######", ".####."}, {0, 1, 6, 2}},
        {"a hole off the middle row", {"######", "##.###", "######", "######"}, {0, 2, 6, 2}},
        {"transparent in the middle", {"###", "#.#", "###"}, {}},
        {"all half transparent", {"++", "++"}, {}},
    };
    // The drawn rasters' own order of channels, and the one whose alpha is the top byte.
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA8888})
        for (const Case& c : cases) {
            SCOPED_TRACE(SDL_GetPixelFormatName(format));
            SDL_Surface* s = Picture(c.rows, format);
            SDL_Rect got = OpaqueTexels(s);
            EXPECT_TRUE(Same(got, c.expected)) << c.name << ": " << Show(got) << ", expected " << Show(c.expected);
            // Checked apart from the expected rectangle: whatever is returned may hold only '#'.
            // An empty result skips the loops.
            for (int y = got.y; y < got.y + got.h; ++y)
                for (int x = got.x; x < got.x + got.w; ++x)
                    EXPECT_EQ(c.rows[y][x], '#') << c.name << " at " << x << "," << y;
            SDL_FreeSurface(s);
        }
}

TEST(Occlusion, CoveredPixelsKeepTheirSamplesInsideTheOpaqueTexels) {
    struct Case {
        const char* name;
        SDL_FRect box;
        int width, height;
        SDL_Rect opaque;
        SDL_RendererFlip flip;
        SDL_Rect expected;
    };
    // The results keep more margin than the sampling check below asks for. At twice the size,
    // pixel 11 has its centre at u = 0.75 and would pass, but the range starts at 13, where u =
    // 1.75. At scale 1 one pixel goes on each side, so the strip of two texels leaves nothing.
    // Mirrored, texels 50 to 99 land on pixels 0 to 49, which leaves 1 to 48.
    const std::vector<Case> cases{
        {"drawn at its size", {0, 0, 100, 100}, 100, 100, {0, 0, 100, 100}, SDL_FLIP_NONE, {1, 1, 98, 98}},
        {"twice its size", {10, 20, 200, 100}, 100, 50, {0, 0, 100, 50}, SDL_FLIP_NONE, {13, 23, 194, 94}},
        {"shifted by half a pixel", {0.5f, 0.5f, 10, 10}, 10, 10, {0, 0, 10, 10}, SDL_FLIP_NONE, {2, 2, 7, 7}},
        {"opaque on its right half", {0, 0, 100, 100}, 100, 100, {50, 0, 50, 100}, SDL_FLIP_NONE, {51, 1, 48, 98}},
        {"the same mirrored", {0, 0, 100, 100}, 100, 100, {50, 0, 50, 100}, SDL_FLIP_HORIZONTAL, {1, 1, 48, 98}},
        {"opaque at its top, flipped", {0, 0, 100, 100}, 100, 100, {0, 0, 100, 10}, SDL_FLIP_VERTICAL, {1, 91, 98, 8}},
        {"nothing opaque", {0, 0, 100, 100}, 100, 100, {}, SDL_FLIP_NONE, {}},
        {"opaque strip too thin to sample", {0, 0, 100, 100}, 100, 100, {40, 0, 2, 100}, SDL_FLIP_NONE, {}},
    };
    for (const Case& c : cases) {
        SDL_Rect got = CoveredPixels(c.box, c.width, c.height, c.opaque, c.flip);
        EXPECT_TRUE(Same(got, c.expected)) << c.name << ": " << Show(got) << ", expected " << Show(c.expected);
        // Every covered pixel's centre maps into the texture at least half a texel inside the opaque
        // ones, the bilinear footprint's reach, and lies inside the box.
        if (got.w <= 0) continue;
        // The mapping is linear, so if the first and last columns sample inside the opaque texels,
        // those between them do too.
        for (int px : {got.x, got.x + got.w - 1}) {
            float u = (static_cast<float>(px) + 0.5f - c.box.x) / c.box.w * static_cast<float>(c.width);
            // Mirroring reverses the texture across the box: in the mirrored case pixel 1 has its
            // centre at 1.5 and samples u = 98.5.
            if (c.flip & SDL_FLIP_HORIZONTAL) u = static_cast<float>(c.width) - u;
            EXPECT_GE(u - 0.5f, c.opaque.x) << c.name << " pixel " << px;
            EXPECT_LE(u + 0.5f, c.opaque.x + c.opaque.w) << c.name << " pixel " << px;
        }
        for (int py : {got.y, got.y + got.h - 1}) {
            float v = (static_cast<float>(py) + 0.5f - c.box.y) / c.box.h * static_cast<float>(c.height);
            if (c.flip & SDL_FLIP_VERTICAL) v = static_cast<float>(c.height) - v;
            EXPECT_GE(v - 0.5f, c.opaque.y) << c.name << " row " << py;
            EXPECT_LE(v + 0.5f, c.opaque.y + c.opaque.h) << c.name << " row " << py;
        }
    }
}

TEST(Occlusion, AFillCoversThePixelsWhollyInsideItsBox) {
    struct Case {
        const char* name;
        SDL_FRect box;
        SDL_Rect expected;
    };
    // One pixel is lost on each side even when the edges are whole: 10 to 40 gives 11 to 39. From
    // 20.75 to 60.75 the rows run from 22 up to, not including, 60. A box 1.5 wide has no pixel
    // left after that margin.
    const std::vector<Case> cases{
        {"on whole pixels", {10, 20, 30, 40}, {11, 21, 28, 38}},
        {"on fractions", {10.25f, 20.75f, 30, 40}, {11, 22, 28, 38}},
        {"too small", {10, 10, 1.5f, 20}, {}},
    };
    for (const Case& c : cases) {
        SDL_Rect got = CoveredPixels(c.box);
        EXPECT_TRUE(Same(got, c.expected)) << c.name << ": " << Show(got) << ", expected " << Show(c.expected);
    }
}

}  // namespace
}  // namespace torvane
