// A dealt card whose level is beyond the faces (level 10 of nine pictures) is drawn as its background
// and level badge alone: the empty face image adds nothing, it does not cover the card.
#include "SoftwareCanvas.h"
#include "board/Board.h"
#include "board/EmptyCard.h"
#include "board/RealCard.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/MemoryPrefs.h"
#include "platform/sdl/Screenshot.h"
#include "sim/SimGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace torvane {
namespace {

TEST(CardFaceRender, CardBeyondTheFacesShowsItsBackgroundAndBadgeUncovered) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SeededRandom random(5);
    SimGame game(random, std::make_unique<MemoryPrefs>());
    World& world = game.GetWorld();
    game.StartRun();
    for (int i = 0; i < 30 * 5 && !game.AtRest(); ++i) world.Step();
    ASSERT_TRUE(game.AtRest());
    RealCard* card = game.GetBoard().GetEmptyCardByRowColumn(3, 3)->realCard.Get();
    ASSERT_TRUE(card && card->icon);
    CardType kind = card->cardType == CardType::Shield ? CardType::Coin : card->cardType;
    card->ChangeCardType(kind, 10);
    ASSERT_TRUE(card->icon->sprite.empty()) << "level 10 has no face";
    ASSERT_EQ(card->levelText->text, "10");

    // Drawn at the camera's own screen size, so that camera pixels are canvas pixels.
    const int width = static_cast<int>(SimGame::kScreenWidth),
              height = static_cast<int>(SimGame::kScreenHeight);
    test::SoftwareCanvas canvas(width, height);
    auto draw = [&] {
        canvas.scene->Render(world, true);
        return Screenshot::Capture(canvas.renderer);
    };
    SurfacePtr faceless = draw();
    card->icon->SetEnabled(false);
    SurfacePtr withoutFaceImage = draw();
    ASSERT_TRUE(faceless && withoutFaceImage);

    // The card's rectangle on screen, y down.
    Rect r = card->iconBg->GetNode().GetComponent<RectTransform>()->WorldRect();
    Vec2 low = world.Camera().WorldToScreen({r.x, r.y, 0});
    Vec2 high = world.Camera().WorldToScreen({r.x + r.width, r.y + r.height, 0});
    int x0 = static_cast<int>(low.x), x1 = static_cast<int>(high.x);
    int y0 = height - static_cast<int>(high.y), y1 = height - static_cast<int>(low.y);
    ASSERT_GT(x1 - x0, 40);
    ASSERT_GT(y1 - y0, 40);
    int differing = 0, white = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            auto pixel = [&](SDL_Surface* s) {
                return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            };
            differing += pixel(faceless.get()) != pixel(withoutFaceImage.get());
            white += (pixel(faceless.get()) & 0xffffff) == 0xffffff;
        }
    EXPECT_EQ(differing, 0) << "the empty face image drew over the card";
    EXPECT_LT(white, (x1 - x0) * (y1 - y0) / 4) << "the card is mostly white";
}

}  // namespace
}  // namespace torvane
