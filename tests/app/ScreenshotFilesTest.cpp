// Screenshot names continue after the highest one already saved, so a later session keeps the
// earlier session's pictures.
#include "app/ScreenShot.h"
#include "app/ScreenshotFiles.h"
#include "engine/ScreenCaptures.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace torvane {
namespace {

// Checks how picture files get their numbers, in two separate ways. One scans a folder for names
// with a given prefix and goes one past the highest number found, so its count survives a restart.
// The other counts key presses in the object itself, puts channel and screen size into the name,
// and only queues a request that is written when the captures are served.
TEST(ScreenshotFilesTest, NumbersFollowTheHighestPictureInTheFolder) {
    struct Case {
        std::vector<std::string> present;
        std::string next;
    };
    // Numbers are compared by value: 2, 10 and 9 lead to 11, whereas text order would put 9 last
    // and lead to 10.
    const Case cases[] = {
        {{}, "screenshot-1.png"},
        {{"screenshot-1.png", "screenshot-2.png"}, "screenshot-3.png"},
        {{"screenshot-2.png", "screenshot-10.png", "screenshot-9.png"}, "screenshot-11.png"},
        // Not pictures of ours: a half-written one, other names, no number, a number too big to count on.
        {{"screenshot-1.png", "screenshot-7.png.part", "screenshot-8.jpg", "shot-9.png", "screenshot-.png",
          "screenshot-x4.png", "screenshot-99999999999999999999999.png"},
         "screenshot-2.png"},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        ASSERT_FALSE(folder.Path().empty());
        // The temporary stream closes at the end of the statement, so each file exists before the
        // folder is scanned.
        for (const std::string& name : c.present) std::ofstream(folder.Path() / name) << "png";
        EXPECT_EQ(NextScreenshotFile(folder.Path()), folder.Path() / c.next) << c.next;
    }
    test::TempFolder parent;
    EXPECT_EQ(NextScreenshotFile(parent.Path() / "not-yet"), parent.Path() / "not-yet" / "screenshot-1.png")
        << "a folder that does not exist yet starts at 1";
}

TEST(ScreenshotFilesTest, SharedPicturesAreNumberedUnderTheirOwnPrefix) {
    test::TempFolder folder;
    // Has a higher number but another prefix, so it must not count: the answer is 2 + 1 = 3, not
    // 6.
    std::ofstream(folder.Path() / "screenshot-5.png") << "png";
    std::ofstream(folder.Path() / "torvane-score-2.png") << "png";
    EXPECT_EQ(NextScreenshotFile(folder.Path(), "torvane-score-"), folder.Path() / "torvane-score-3.png");
}

TEST(ScreenShotTest, EachSPressAsksForTheNextNumberedPictureAfterTheFrame) {
    ScreenShot shot;
    shot.channelType = EChannelType::HYKB;
    ScreenCaptures captures;
    // Other keys return false and use up no number, so the first S press below still gets 0.
    EXPECT_FALSE(shot.Press(Key::A, 1080, 1920, captures, "shots"));
    EXPECT_FALSE(captures.Pending());
    EXPECT_TRUE(shot.Press(Key::S, 1080, 1920, captures, "shots"));
    EXPECT_TRUE(shot.Press(Key::S, 540, 960, captures, "shots"));
    std::vector<std::filesystem::path> written;
    // Both requests are still waiting here, and they come out in the order they were pressed, each
    // with the size given at its own press.
    captures.Serve([&](const std::filesystem::path& file) {
        written.push_back(file);
        return true;
    });
    EXPECT_EQ(written, (std::vector<std::filesystem::path>{"shots/shot_HYKB1080X1920_0.png",
                                                           "shots/shot_HYKB540X960_1.png"}));
    EXPECT_EQ(DeveloperScreenshotName("shot_", EChannelType::None, 1080, 1920, 0),
              "shot_None1080X1920_0.png");
    // A new launch starts the count again.
    ScreenShot next;
    // With no channel set the name says None, and the count is back at 0 because it lives in the
    // object, not in the folder.
    next.Press(Key::S, 1080, 1920, captures, "shots");
    captures.Serve([&](const std::filesystem::path& file) {
        EXPECT_EQ(file, std::filesystem::path("shots/shot_None1080X1920_0.png"));
        return true;
    });
}

}  // namespace
}  // namespace torvane
