// The developers' keys act only with the debug switch on: a player pressing A mid-run keeps playing.
#include "app/DeveloperKeys.h"
#include "screens/PrivacyUI.h"
#include "screens/SceneFixture.h"

namespace torvane::test {
namespace {

// Presses developer keys on a dealt board and checks which screen each one opens, if any. One
// scene serves all cases, so each case has to close what it opened before the next begins.
class DeveloperKeysTest : public SceneFixture {};

TEST_F(DeveloperKeysTest, TheGameOverKeyActsOnlyWithTheDebugSwitch) {
    struct Case {
        bool debug;
        Key key;
        bool gameOverShown;
    };
    const Case cases[] = {
        {false, Key::A, false}, {false, Key::P, false}, {true, Key::A, true},
        {true, Key::B, false},  {true, Key::P, false},
    };
    BuildAndDeal();
    ASSERT_EQ(scene.playUI->board->bState, BoardState::Free);
    for (const Case& c : cases) {
        DeveloperKeys keys(scene, c.debug);
        // Press must report whether the key did something: A and P act under the debug switch, B
        // never does.
        bool acts = c.gameOverShown || (c.debug && c.key == Key::P);
        EXPECT_EQ(keys.Press(c.key), acts) << "debug " << c.debug << ", key " << static_cast<int>(c.key);
        StepSeconds(0.5);
        EXPECT_EQ(scene.gameOverUI->IsShow(), c.gameOverShown)
            << "debug " << c.debug << ", key " << static_cast<int>(c.key);
        EXPECT_EQ(scene.privacyUI->IsShow(), c.debug && c.key == Key::P);
        if (scene.gameOverUI->IsShow()) scene.gameOverUI->Hide();
        if (scene.privacyUI->IsShow()) scene.privacyUI->Hide();
        // The screen gets time to close, or the next case would find it still shown.
        StepSeconds(0.5);
        ASSERT_FALSE(scene.gameOverUI->IsShow());
    }
}

}  // namespace
}  // namespace torvane::test
