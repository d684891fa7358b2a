// A capture is written aside and renamed into place, so whoever reads the last one (a share target)
// sees either it or the new one whole, and a capture that cannot be written leaves the last one be.
#include "engine/World.h"
#include "platform/TempFolder.h"
#include "platform/window/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace torvane {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SaveScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        GameWindow::Options options;
        options.width = 60;
        options.height = 100;
        options.softwareRenderer = true;
        options.assets = TORVANE_SOURCE_DIR "/assets";
        window = GameWindow::Open(options);
        ASSERT_TRUE(window) << "no window on SDL's dummy driver";
        ASSERT_TRUE(window->Draw(world, true));
        ASSERT_FALSE(folder.Path().empty());
    }

    World world;
    std::unique_ptr<GameWindow> window;
    test::TempFolder folder;
};

TEST_F(SaveScreenshotTest, ReplacesTheLastCaptureWholeAndLeavesNothingAside) {
    std::filesystem::path file = folder.Path() / "ZelkGame.png";
    std::ofstream(file) << "the last capture";
    ASSERT_TRUE(window->SaveScreenshot(file));
    EXPECT_EQ(Read(file).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "ZelkGame.png.part"));
}

TEST_F(SaveScreenshotTest, ACaptureThatCannotBeWrittenLeavesTheLastOneAsItWas) {
    std::filesystem::path file = folder.Path() / "ZelkGame.png";
    std::ofstream(file) << "the last capture";
    std::filesystem::create_directory(folder.Path() / "ZelkGame.png.part");  // the aside file cannot be made
    EXPECT_FALSE(window->SaveScreenshot(file));
    EXPECT_EQ(Read(file), "the last capture");
}

}  // namespace
}  // namespace torvane
