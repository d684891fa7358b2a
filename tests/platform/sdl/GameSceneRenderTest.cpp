// The real game scene drawn once after the deal, at a phone's 540 x 960, as the windowed game will
// draw it. The picture is kept in the build tree (test-output/) for a person to look at.
#include "app/GameScene.h"
#include "board/Board.h"
#include "board/EmptyCard.h"
#include "board/RealCard.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/FixedSystemLocale.h"
#include "platform/MemoryPrefs.h"
#include "platform/SilentAudio.h"
#include "SoftwareCanvas.h"
#include "platform/sdl/Screenshot.h"
#include "screens/PlayUI.h"
#include "screens/StartUI.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace torvane {
namespace {

// Builds the whole game scene in a World, with prefs, audio and locale objects owned by the test,
// and steps it until the board reports Free. The settled scene is rendered once through a software
// canvas, saved as a PNG and captured as a surface. World positions are then turned into surface
// pixels: a point between two cells gives the tray's colour, and five cards must differ clearly
// from it.
constexpr int kWidth = 540, kHeight = 960;

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(SDL_Surface* s, float x, float y) {
    int px = static_cast<int>(x), py = static_cast<int>(y);
    // The pitch is in bytes, so a quarter of it is the row length in 32-bit pixels, padding
    // included. Nothing checks the bounds: the point must lie on the surface.
    Uint32 p = static_cast<const Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

// Sum of the channel differences, 0 to 765: (10, 20, 200) against (40, 60, 190) gives 30 + 40 + 10
// = 80.
int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(GameSceneRender, DealtBoardShowsItsCardsOnTheTray) {
    // Must come before the video subsystem starts, which is when SDL reads the driver's name; the
    // dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();

    World world;
    world.Camera().SetScreenSize(kWidth, kHeight);
    MemoryPrefs prefs;
    SilentAudio audio;
    FixedSystemLocale locale("zh_CN");
    GameSceneOptions options;
    options.prefs = &prefs;
    options.audio = &audio;
    options.locale = &locale;
    options.assetsFolder = TORVANE_SOURCE_DIR "/assets";
    GameScene scene = BuildGameScene(world, options);
    world.Step();
    scene.playUI->Show();
    scene.startUI->Hide();
    Board& board = *scene.playUI->board;
    // Stops as soon as the board is Free; the cap of 300 steps turns a deal that never ends into a
    // failed assertion instead of a hang.
    for (int frame = 0; frame < 30 * 10 && board.bState != BoardState::Free; ++frame) world.Step();
    ASSERT_EQ(board.bState, BoardState::Free);

    {
        test::SoftwareCanvas canvas(kWidth, kHeight);
        SDL_Renderer* renderer = canvas.renderer;
        canvas.scene->Render(world);
        std::filesystem::path folder = std::filesystem::path(TORVANE_BINARY_DIR) / "test-output";
        std::error_code madeError;
        std::filesystem::create_directories(folder, madeError);
        ASSERT_FALSE(madeError) << folder << ": " << madeError.message();
        std::string png = (folder / "game_scene_540x960.png").string();
        ASSERT_TRUE(Screenshot::SavePng(renderer, png)) << png << ": " << SDL_GetError();
        SurfacePtr frame = Screenshot::Capture(renderer);
        ASSERT_TRUE(frame);

        auto toPixels = [&](float wx, float wy) {
            Vec2 s = world.Camera().WorldToScreen({wx, wy, 0});
            // Camera y counts up from the bottom and surface rows count down from the top: y 700
            // becomes row 260.
            return Vec2{s.x, kHeight - s.y};
        };
        // The tray shows between two neighbouring cells of the first row.
        EmptyCard* a = board.GetEmptyCardByRowColumn(1, 1);
        EmptyCard* b = board.GetEmptyCardByRowColumn(1, 2);
        ASSERT_TRUE(a && b);
        Vec3 pa = a->GetNode().Position(), pb = b->GetNode().Position();
        Vec2 gap = toPixels((pa.x + pb.x) / 2, pa.y);
        Rgb tray = PixelAt(frame.get(), gap.x, gap.y);
        EXPECT_LT(tray.r + tray.g, tray.b * 2) << "the tray is blue";

        // Spelling out the first pair fixes the list's element type; the other braces convert to
        // it.
        for (auto [row, column] : {std::pair{1, 1}, {2, 4}, {3, 3}, {5, 2}, {5, 5}}) {
            RealCard* card = board.GetEmptyCardByRowColumn(row, column)->realCard.Get();
            ASSERT_TRUE(card) << row << "," << column;
            // On the card's background, right of its face.
            Rect r = card->iconBg->GetNode().GetComponent<RectTransform>()->WorldRect();
            Vec2 at = toPixels(r.x + r.width * 0.92f, r.y + r.height * 0.5f);
            Rgb bg = PixelAt(frame.get(), at.x, at.y);
            EXPECT_GT(Distance(bg, tray), 60) << "card at " << row << "," << column << " looks like the tray";
        }
    }
}

}  // namespace
}  // namespace torvane
