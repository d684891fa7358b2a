// Pictures the rasteriser cannot draw in bounded time or memory are refused with one log line, before
// any rasterising: extreme proportions (a raster larger than a few screens at the width drawn) and
// more points than can be rasterised within a frame. Pictures inside the bounds are drawn as before.
#include "platform/TempFolder.h"
#include "platform/sdl/TextureCache.h"
#include "support/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace torvane {
namespace {

std::string Svg(const std::string& rootSize, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootSize + ">" + body + "</svg>";
}

// A zigzag path of `points` points inside a 100 x 140 box, in small steps (quick to rasterise).
std::string Zigzag(int points) {
    std::string d = "M0 0";
    for (int i = 0; i < points; ++i)
        d += " L" + std::to_string(i % 100) + " " + std::to_string(i % 2 ? 3 : 1);
    return "<path d=\"" + d + " Z\" fill=\"#f00\"/>";
}

class PictureBoundsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    ~PictureBoundsTest() override {
        textures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    void Write(const std::string& name, const std::string& svg) {
        std::ofstream(folder.Path() / (name + ".svg")) << svg;
    }

    test::TempFolder folder;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    std::unique_ptr<TextureCache> textures = MakeCache();

  private:
    std::unique_ptr<TextureCache> MakeCache() {
        auto cache = std::make_unique<TextureCache>(renderer, folder.Path());
        cache->SetExactSizes(true);  // rasters of the drawn width, not of a size bucket
        return cache;
    }
};

TEST_F(PictureBoundsTest, PicturesBeyondTheBoundsAreRefusedOthersDrawn) {
    const std::string rect = "<rect width=\"100%\" height=\"100%\" fill=\"#0f0\"/>";
    struct Case {
        const char* name;
        std::string svg;
        int width;          // drawn at
        int height;         // 0: its own proportions
        const char* error;  // in the one log line of a refused picture; null: drawn
    };
    const Case cases[] = {
        {"Card", Svg("width=\"100\" height=\"140\"", rect), 180, 0, nullptr},
        {"Stretched", Svg("width=\"100\" height=\"140\"", rect), 300, 90, nullptr},
        // 180 x 360000 pixels, a quarter of a gigabyte.
        {"Tall", Svg("width=\"1\" height=\"2000\"", rect), 180, 0, "larger than"},
        {"Sliver", Svg("viewBox=\"0 0 1 100000\"", rect), 128, 0, "larger than"},
        {"Huge", Svg("width=\"100\" height=\"140\"", rect), 4096, 4096, "larger than"},
        {"Rich", Svg("width=\"100\" height=\"140\"", Zigzag(900)), 180, 0, nullptr},
        {"TooRich", Svg("width=\"100\" height=\"140\"", Zigzag(1500)), 180, 0, "numbers"},
        {"TooLong", Svg("width=\"100\" height=\"140\"", rect + "<!--" + std::string(70000, ' ') + "-->"), 180,
         0, "bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.svg);
        test::LogCapture log;
        const SpriteTexture* raster = c.height > 0 ? textures->GetSized(c.name, c.width, c.height)
                                                   : textures->Get(c.name, static_cast<float>(c.width));
        if (!c.error) {
            EXPECT_TRUE(raster);
            if (!raster) continue;
            EXPECT_EQ(raster->width, c.width);
            EXPECT_EQ(raster->height, c.height > 0 ? c.height : c.width * 140 / 100);
            EXPECT_TRUE(log.Errors().empty());
            continue;
        }
        EXPECT_FALSE(raster);
        EXPECT_EQ(log.Errors().size(), 1u);
        if (log.Errors().size() != 1) continue;
        EXPECT_NE(log.Errors()[0].find(c.name), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find(c.error), std::string::npos) << log.Errors()[0];
        // Asked again, at another size too: still nothing, and nothing more in the log.
        EXPECT_FALSE(textures->Get(c.name, static_cast<float>(c.width + 1)));
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    EXPECT_LT(textures->Bytes(), std::size_t(2) << 20) << "only the drawn pictures' rasters are held";
}

// Without declared proportions the rasteriser takes them from the shapes: its raster is bounded too.
TEST_F(PictureBoundsTest, UndeclaredExtremeProportionsStayBounded) {
    Write("Undeclared", Svg("", "<rect x=\"0\" y=\"0\" width=\"1\" height=\"100000\" fill=\"#0f0\"/>"));
    const SpriteTexture* raster = textures->Get("Undeclared", 256);
    ASSERT_TRUE(raster);
    EXPECT_LE(raster->height, 4096);
    EXPECT_LE(std::int64_t(raster->width) * raster->height, std::int64_t(8) << 20);
}

}  // namespace
}  // namespace torvane
