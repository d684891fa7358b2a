// The window opens where its renderer cannot be GL: a video driver without GL support still gets a
// window, drawn by the software renderer.
#include "platform/window/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace torvane {
namespace {

TEST(GameWindow, WithoutGlTheWindowOpensAndDrawsInSoftware) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a driver with no GL at all
    GameWindow::Options options;
    options.width = 54;
    options.height = 96;
    options.assets = TORVANE_SOURCE_DIR "/assets";
    options.softwareRenderer = false;
    auto window = GameWindow::Open(options);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->PixelSize().x, 54);
    EXPECT_EQ(window->PixelSize().y, 96);
}

}  // namespace
}  // namespace torvane
