// The pictures folder by the xdg-user-dirs conventions, and folders shown relative to home.
#include "platform/PicturesFolder.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace torvane {
namespace {

TEST(PicturesFolderTest, FollowsTheEnvironmentThenUserDirsThenPictures) {
    test::TempFolder home;
    // With an empty path, the remove_all calls below would act on .config and cfg in the working
    // directory, so the test stops here.
    ASSERT_FALSE(home.Path().empty());
    const std::string h = home.Path().string();
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        const char* userDirs;  // nullptr: no file
        std::string expected;
    };
    // The case where the environment wins also writes a valid file, so getting /data/shots proves
    // precedence and not merely that the variable is read.
    const Case cases[] = {
        {"nothing set", {{"HOME", h}}, nullptr, h + "/Pictures"},
        {"user-dirs.dirs under $HOME",
         {{"HOME", h}},
         "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         h + "/Bilder"},
        {"user-dirs.dirs absolute", {{"HOME", h}}, "XDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics"},
        {"user-dirs.dirs relative is ignored", {{"HOME", h}}, "XDG_PICTURES_DIR=\"pics\"\n", h + "/Pictures"},
        {"disabled ($HOME itself)", {{"HOME", h}}, "XDG_PICTURES_DIR=\"$HOME/\"\n", h + "/Pictures"},
        {"the environment wins",
         {{"HOME", h}, {"XDG_PICTURES_DIR", "/data/shots"}},
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/data/shots"},
        {"XDG_CONFIG_HOME moves the file",
         {{"HOME", h}, {"XDG_CONFIG_HOME", h + "/cfg"}},
         "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n",
         h + "/Fotos"},
    };
    for (const Case& c : cases) {
        // The cases share one home, so a user-dirs.dirs left by an earlier case would change the
        // result of a later one that expects no file.
        std::filesystem::remove_all(home.Path() / ".config");
        std::filesystem::remove_all(home.Path() / "cfg");
        // Looks up the case's map instead of the process environment, so the variables of whoever
        // runs the test have no effect; a name not in the map gives nullptr, as getenv does.
        auto env = [&](const char* name) -> const char* {
            auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        if (c.userDirs) {
            std::filesystem::path config = env("XDG_CONFIG_HOME") ? env("XDG_CONFIG_HOME") : h + "/.config";
            std::filesystem::create_directories(config);
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before PicturesFolder runs.
            std::ofstream(config / "user-dirs.dirs") << c.userDirs;
        }
        EXPECT_EQ(PicturesFolder(env), std::filesystem::path(c.expected)) << c.name;
    }
}

TEST(PicturesFolderTest, FoldersUnderHomeAreShownWithATilde) {
    auto env = [](const char* name) -> const char* {
        return std::string(name) == "HOME" ? "/home/ann" : nullptr;
    };
    EXPECT_EQ(HomeRelative("/home/ann/Pictures", env), "~/Pictures");
    EXPECT_EQ(HomeRelative("/home/ann", env), "~");
    // /home/ann is a prefix of this text but not a parent folder: comparing characters alone would
    // give ~e/Pictures.
    EXPECT_EQ(HomeRelative("/home/anne/Pictures", env), "/home/anne/Pictures");
    EXPECT_EQ(HomeRelative("/srv/pics", env), "/srv/pics");
}

}  // namespace
}  // namespace torvane
