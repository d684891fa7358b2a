// Test helper: a 200 x 100 software canvas with a world whose camera maps one world unit to one pixel, origin at the picture's centre.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/World.h"
#include "SoftwareCanvas.h"
#include "platform/sdl/Screenshot.h"

namespace torvane::test {

struct Rgb {
    int r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];  // ARGB8888
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 200, kHeight = 100;
    static constexpr Rgb kBackground{10, 20, 30};

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    RenderFixture() {
        scene->background = {kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1};
        world.Camera().SetScreenSize(kWidth, kHeight);
        world.Camera().orthographicSize = kHeight / 2.0f;
        world.Camera().position = {0, 0, -10};
    }

    // Renders one frame and returns its pixels read back from the renderer.
    SurfacePtr Frame() {
        scene->Render(world, true);
        return Screenshot::Capture(renderer);
    }

    // Pixels that are not the background inside [x0, x1) x [y0, y1) (SDL coordinates, y down).
    static int Ink(SDL_Surface* s, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) n += !(PixelAt(s, x, y) == kBackground);
        return n;
    }
    static int Ink(SDL_Surface* s) { return Ink(s, 0, 0, s->w, s->h); }
    // The box around every non-background pixel: {minX, minY, maxX + 1, maxY + 1}, or all zero.
    static SDL_Rect InkBounds(SDL_Surface* s) {
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (!(PixelAt(s, x, y) == kBackground)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (x1 < 0) return {0, 0, 0, 0};
        return {x0, y0, x1 + 1, y1 + 1};
    }

    World world;
    SoftwareCanvas canvas{kWidth, kHeight};
    SDL_Surface* target = canvas.target;
    SDL_Renderer* renderer = canvas.renderer;
    TextureCache* textures = canvas.textures.get();
    SceneRenderer* scene = canvas.scene.get();
};

}  // namespace torvane::test
