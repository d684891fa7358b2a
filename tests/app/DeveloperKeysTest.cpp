// The developers' keys act only with the debug switch on: a player pressing A mid-run keeps playing.
#include "app/DeveloperKeys.h"
#include "screens/SceneFixture.h"

namespace torvane::test {
namespace {

class DeveloperKeysTest : public SceneFixture {};

TEST_F(DeveloperKeysTest, TheGameOverKeyActsOnlyWithTheDebugSwitch) {
    struct Case {
        bool debug;
        Key key;
        bool gameOverShown;
    };
    const Case cases[] = {
        {false, Key::A, false},
        {true, Key::A, true},
        {true, Key::B, false},
    };
    BuildAndDeal();
    ASSERT_EQ(scene.playUI->board->bState, BoardState::Free);
    for (const Case& c : cases) {
        DeveloperKeys keys(scene, c.debug);
        EXPECT_EQ(keys.Press(c.key), c.gameOverShown)
            << "debug " << c.debug << ", key " << static_cast<int>(c.key);
        StepSeconds(0.5);
        EXPECT_EQ(scene.gameOverUI->IsShow(), c.gameOverShown)
            << "debug " << c.debug << ", key " << static_cast<int>(c.key);
        if (scene.gameOverUI->IsShow()) scene.gameOverUI->Hide();
        StepSeconds(0.5);
        ASSERT_FALSE(scene.gameOverUI->IsShow());
    }
}

}  // namespace
}  // namespace torvane::test
