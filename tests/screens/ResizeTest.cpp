// A desktop window can take any shape; after a resize the whole board, the buttons and the labels
// are on screen and the cards still answer drags.
#include "SceneFixture.h"

#include "app/GameScene.h"
#include "screens/PlayUI.h"
#include "sim/SimGame.h"

namespace torvane::test {
namespace {

class ResizeTest : public SceneFixture {};

TEST_F(ResizeTest, BoardAndHudStayOnScreenInEveryShape) {
    BuildAndDeal();
    struct Shape {
        float width, height;
    };
    const Shape shapes[] = {{540, 960}, {1000, 600}, {800, 800}, {400, 1000}, {1920, 1080}};
    for (const Shape& s : shapes) {
        FitSceneToScreen(world, s.width, s.height);
        Step();
        auto inside = [&](Node& node) {
            Vec2 at = ScreenPointOf(node);
            return at.x >= 0 && at.x <= s.width && at.y >= 0 && at.y <= s.height;
        };
        for (EmptyCard* cell : GetBoard().emptyList) {
            // Both corners of the cell, not only its centre: the whole card must show.
            auto* rect = cell->GetNode().GetComponent<RectTransform>();
            ASSERT_NE(rect, nullptr);
            Rect world_rect = rect->WorldRect();
            for (Vec2 corner : {world_rect.Min(), world_rect.Max()}) {
                Vec2 at = world.Camera().WorldToScreen(Vec3{corner.x, corner.y, 0});
                EXPECT_TRUE(at.x >= -0.5f && at.x <= s.width + 0.5f && at.y >= -0.5f && at.y <= s.height + 0.5f)
                    << cell->GetNode().Name() << " leaves the " << s.width << "x" << s.height << " screen";
            }
        }
        EXPECT_TRUE(inside(scene.playUI->menuButton->GetNode())) << s.width << "x" << s.height;
        EXPECT_TRUE(inside(scene.playUI->rateButton->GetNode())) << s.width << "x" << s.height;
        EXPECT_TRUE(inside(scene.playUI->scoreText->GetNode())) << s.width << "x" << s.height;
    }
}

TEST_F(ResizeTest, CardsAnswerDragsAfterTheWindowTurnsLandscape) {
    BuildAndDeal();
    FitSceneToScreen(world, 1000, 600);
    Step();
    auto moves = AllowedMoves(GetBoard());
    ASSERT_FALSE(moves.empty());
    Drag(moves[0].row, moves[0].column, moves[0].direction);
    StepSeconds(0.5);
    EXPECT_EQ(GetBoard().stepCount, 1);
}

}  // namespace
}  // namespace torvane::test
