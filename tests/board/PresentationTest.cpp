/*
 * Checks the two presentation helpers on a bare World, without a board. One part asks an icon
 * component for face and background paths and expects an empty string for a kind or level it
 * doesn't list. The other part sizes an orthographic camera from the screen's aspect, first by
 * calling the sizing directly and then by letting a world step trigger it, and reads the visible
 * edges back. The camera must be assigned to the component before either happens.
 */
#include "board/GameCamera.h"
#include "board/IconCtrl.h"
#include "engine/World.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(IconCtrl, FacesByKindAndLevelAndNoneOutsideTheLists) {
    World world;
    auto& icons = world.CreateNode("IconCtrl").AddComponent<IconCtrl>();
    icons.UseGameArt();
    struct FaceCase {
        CardType type;
        int level;
        std::string face;
    };
    // Levels 1 to 9 give a path ending in kind and level, so Coin 9 gives Coin9; 0 and 10 fall
    // just outside. The cast value 9 stands for a kind that isn't in the lists.
    const FaceCase cases[] = {
        {CardType::Spear, 1, "UI/Art/Card/Spear1"}, {CardType::Coin, 9, "UI/Art/Card/Coin9"},
        {CardType::Shield, 4, "UI/Art/Card/Shield4"}, {CardType::Coin, 0, ""},
        {CardType::Coin, 10, ""},                     {CardType::None, 3, ""},
        {static_cast<CardType>(9), 1, ""},
    };
    for (const FaceCase& c : cases) EXPECT_EQ(icons.GetIcon(c.type, c.level), c.face) << Name(c.type) << c.level;
    EXPECT_EQ(icons.Background(CardType::Shield), "UI/Art/Card/ShieldBg");
    EXPECT_EQ(icons.Background(CardType::None), "");
}

TEST(GameCamera, HalfHeightFollowsTheScreenAspect) {
    World world;
    Node& node = world.CreateNode("GameCamera");
    auto& camera = node.AddComponent<GameCamera>();
    camera.curCamera = &world.Camera();
    test::LogCapture log;
    // The half height is 9 up to aspect 1 and 5 from 1.778 on. Halfway between them, at 1.389, it
    // is 7, the middle of 9 and 5.
    const std::pair<float, float> cases[] = {{0.5f, 9}, {1.0f, 9}, {1.778f, 5}, {2.2f, 5}, {1.389f, 7}};
    for (auto [aspect, size] : cases) {
        world.Camera().SetScreenSize(1000 * aspect, 1000);
        camera.SetCameraSize();
        EXPECT_NEAR(camera.CameraSize(), size, 0.01) << "aspect " << aspect;
        EXPECT_NEAR(world.Camera().orthographicSize, size, 0.01);
    }
    // The rate is a routine line, not an error.
    EXPECT_TRUE(log.Errors().empty());
    // One line per SetCameraSize call, so five cases give five messages.
    EXPECT_EQ(log.Messages(Log::Level::Info).size(), std::size(cases));
}

TEST(GameCamera, SizesItselfWhenItStartsAndKnowsTheEdges) {
    World world;
    world.Camera().SetScreenSize(540, 960);
    world.Camera().position = {0, 0, -10};
    auto& camera = world.CreateNode("GameCamera").AddComponent<GameCamera>();
    camera.curCamera = &world.Camera();
    // SetCameraSize isn't called here; the first step has to do it. 540 by 960 is aspect 0.5625,
    // so the half height is 9 and the half width 9 * 0.5625 = 5.0625.
    world.Step();
    EXPECT_FLOAT_EQ(camera.CameraSize(), 9);
    EXPECT_FLOAT_EQ(camera.BorderTopY(), 9);
    EXPECT_FLOAT_EQ(camera.BorderBottomY(), -9);
    EXPECT_NEAR(camera.BorderRightX(), 9 * 540.0f / 960.0f, 1e-4);
    EXPECT_NEAR(camera.BorderLeftX(), -9 * 540.0f / 960.0f, 1e-4);
}

}  // namespace
}  // namespace torvane
