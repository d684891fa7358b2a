// The texture a frame is kept in, across window resizes: it is made again only when the window
// outgrows it (in steps), never for a smaller window, and every size is still drawn whole and in
// place. A renderer per size was the memory a GL driver never gave back.
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/TextPainter.h"
#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

namespace torvane {
namespace {

Uint32 Pixel(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
}

TEST(KeptTexture, ResizedWindowReusesTheLargestTextureAndDrawsEverySizeWhole) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("kept", 0, 0, 200, 100, SDL_WINDOW_RESIZABLE);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        TextureCache textures(renderer, TORVANE_SOURCE_DIR "/assets");
        TextPainter texts(renderer);
        SceneRenderer scene(renderer, textures, texts);
        scene.SetFrameKeeping(SceneRenderer::FrameKeeping::Texture);
        scene.background = {0, 0, 1, 1};
        World world;
        world.Camera().position = {0, 0, -10};
        // A red square in the middle of the screen, 20 pixels wide at any size.
        Node& square = world.CreateNode("Red");
        square.AddComponent<RectTransform>().Pin({0.5f, 0.5f}, {20, 20});
        square.AddComponent<Image>(Color{1, 0, 0, 1});

        std::set<std::pair<int, int>> textureSizes;
        int largestW = 0, largestH = 0;
        // Growing and shrinking a pixel at a time, then a jump, then back.
        std::vector<std::pair<int, int>> sizes;
        for (int i = 0; i < 40; ++i) sizes.push_back({200 + i, 100 + (i * 7) % 30});
        for (int i = 40; i > 0; --i) sizes.push_back({180 + i, 90 + i});
        sizes.push_back({600, 300});
        sizes.push_back({210, 120});
        for (auto [w, h] : sizes) {
            SDL_SetWindowSize(window, w, h);
            SDL_PumpEvents();
            int outW = 0, outH = 0;
            ASSERT_EQ(SDL_GetRendererOutputSize(renderer, &outW, &outH), 0);
            ASSERT_EQ(outW, w);
            ASSERT_EQ(outH, h);
            world.Camera().SetScreenSize(float(w), float(h));
            world.Camera().orthographicSize = h / 2.0f;  // a world unit per pixel
            ASSERT_TRUE(scene.Render(world));
            SurfacePtr frame = Screenshot::Capture(renderer);
            ASSERT_TRUE(frame);
            SDL_Point texture = scene.KeptTextureSize();
            ASSERT_GE(texture.x, w);
            ASSERT_GE(texture.y, h);
            EXPECT_GE(texture.x, largestW) << "the texture shrank at " << w << "x" << h;
            EXPECT_GE(texture.y, largestH) << "the texture shrank at " << w << "x" << h;
            largestW = std::max(largestW, texture.x), largestH = std::max(largestH, texture.y);
            textureSizes.insert({texture.x, texture.y});

            // The square is in the middle and 20 pixels wide; the corners are the background.
            int cx = w / 2, cy = h / 2;
            EXPECT_EQ(Pixel(frame.get(), cx, cy), 0xff0000u) << w << "x" << h;
            EXPECT_EQ(Pixel(frame.get(), cx - 9, cy - 9), 0xff0000u) << w << "x" << h;
            EXPECT_EQ(Pixel(frame.get(), cx + 9, cy + 9), 0xff0000u) << w << "x" << h;
            EXPECT_EQ(Pixel(frame.get(), cx - 12, cy), 0x0000ffu) << w << "x" << h;
            EXPECT_EQ(Pixel(frame.get(), cx + 12, cy), 0x0000ffu) << w << "x" << h;
            EXPECT_EQ(Pixel(frame.get(), 0, 0), 0x0000ffu) << w << "x" << h;
            EXPECT_EQ(Pixel(frame.get(), w - 1, h - 1), 0x0000ffu) << w << "x" << h;
            SDL_RenderPresent(renderer);
        }
        // 82 sizes, two textures: the first, and the one grown for the 600 x 300 window.
        EXPECT_EQ(textureSizes.size(), 2u) << "a texture per size";
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace torvane
