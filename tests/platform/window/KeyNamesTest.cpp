// SDL's key codes reach the game as the engine's key names, and keys it has no name for do not reach it.
#include "platform/window/KeyNames.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(KeyNamesTest, SdlKeyCodesBecomeTheEngineKeys) {
    struct Case {
        SDL_Keycode code;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {SDLK_a, Key::A},
        {SDLK_m, Key::M},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Num0},
        {SDLK_9, Key::Num9},
        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_RETURN, Key::Return},
        {SDLK_SPACE, Key::Space},
        {SDLK_LEFT, Key::Left},
        {SDLK_DOWN, Key::Down},
        {SDLK_AC_BACK, Key::Back},
        {SDLK_F13, std::nullopt},
        {SDLK_LSHIFT, std::nullopt},
        {SDLK_KP_1, std::nullopt},
        {SDLK_UNKNOWN, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(EngineKey(c.code), c.key) << "SDL key code " << c.code;
}

}  // namespace
}  // namespace torvane
