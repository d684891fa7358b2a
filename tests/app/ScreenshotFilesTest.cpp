// Screenshot names continue after the highest one already saved, so a later session keeps the
// earlier session's pictures.
#include "app/ScreenshotFiles.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace torvane {
namespace {

TEST(ScreenshotFilesTest, NumbersFollowTheHighestPictureInTheFolder) {
    struct Case {
        std::vector<std::string> present;
        std::string next;
    };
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
        for (const std::string& name : c.present) std::ofstream(folder.Path() / name) << "png";
        EXPECT_EQ(NextScreenshotFile(folder.Path()), folder.Path() / c.next) << c.next;
    }
    test::TempFolder parent;
    EXPECT_EQ(NextScreenshotFile(parent.Path() / "not-yet"), parent.Path() / "not-yet" / "screenshot-1.png")
        << "a folder that does not exist yet starts at 1";
}

}  // namespace
}  // namespace torvane
