// The real game, dealt and played headless, drawn at a phone's 540 x 960 by the software renderer the
// way the window does (exact raster sizes, frame kept, only damage repainted), and compared on every
// frame with the same frame painted whole. Also: during a move only a part of the screen is repainted.
#include "board/Board.h"
#include "engine/World.h"
#include "platform/MemoryPrefs.h"
#include "SoftwareCanvas.h"
#include "platform/sdl/Screenshot.h"
#include "sim/SimGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace torvane {
namespace {

constexpr int kWidth = 540, kHeight = 960;

std::unique_ptr<test::SoftwareCanvas> MakeCanvas(SceneRenderer::FrameKeeping keeping) {
    auto canvas = std::make_unique<test::SoftwareCanvas>(kWidth, kHeight);
    canvas->textures->SetExactSizes(true);
    canvas->scene->SetFrameKeeping(keeping);
    return canvas;
}

TEST(GameSceneKeptFrame, EveryFrameOfADealAndMovesLooksAsIfPaintedWhole) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SeededRandom random(11);
    SimGame game(random, std::make_unique<MemoryPrefs>());
    World& world = game.GetWorld();
    auto kept = MakeCanvas(SceneRenderer::FrameKeeping::Output);
    auto whole = MakeCanvas(SceneRenderer::FrameKeeping::None);

    int frames = 0, partial = 0, mismatched = 0;
    auto compare = [&] {
        bool drawn = kept->scene->Render(world);
        whole->scene->Render(world);
        ++frames;
        if (drawn && kept->scene->RepaintedPixels() < kWidth * kHeight) ++partial;
        SurfacePtr a = Screenshot::Capture(kept->renderer), b = Screenshot::Capture(whole->renderer);
        ASSERT_TRUE(a && b);
        for (int y = 0; y < kHeight; ++y)
            if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                            kWidth * 4) != 0) {
                ++mismatched;
                ADD_FAILURE() << "frame " << frames << " differs in row " << y;
                break;
            }
    };

    compare();  // the start screen
    game.StartRun();
    for (int i = 0; i < 30 * 5 && !game.AtRest(); ++i) world.Step(), compare();
    ASSERT_TRUE(game.AtRest());
    for (int move = 0; move < 4 && mismatched == 0; ++move) {
        std::vector<DragChoice> choices = AllowedMoves(game.GetBoard());
        ASSERT_FALSE(choices.empty());
        const DragChoice& c = choices[static_cast<std::size_t>(move * 7) % choices.size()];
        game.Drag(c.row, c.column, c.direction);
        compare();
        for (int i = 0; i < 30 * 5 && !game.AtRest(); ++i) world.Step(), compare();
    }
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(partial, frames / 2) << "most frames of a move repaint only a part of the screen";
}

}  // namespace
}  // namespace torvane
