// The compose table is empty only while the window starts: the user's setting, or its absence, is
// back afterwards, for the programs the game starts later.
#include "platform/window/EmptyComposeTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace torvane {
namespace {

std::optional<std::string> ComposeFile() {
    const char* file = std::getenv("XCOMPOSEFILE");
    return file ? std::optional<std::string>(file) : std::nullopt;
}

TEST(EmptyComposeTableTest, EmptyWhileOpenAndTheUsersSettingAfter) {
    const std::optional<std::string> before = ComposeFile();
    for (const std::optional<std::string>& user :
         {std::optional<std::string>(), std::optional<std::string>("/home/me/.XCompose")}) {
        if (user)
            setenv("XCOMPOSEFILE", user->c_str(), 1);
        else
            unsetenv("XCOMPOSEFILE");
        {
            EmptyComposeTable empty;
            EXPECT_EQ(ComposeFile(), "/dev/null");
            empty.End();
            EXPECT_EQ(ComposeFile(), user);
            setenv("XCOMPOSEFILE", "/set/by/someone/else", 1);
        }
        EXPECT_EQ(ComposeFile(), "/set/by/someone/else") << "ended once, not again when it goes";
        { EmptyComposeTable empty; }
        EXPECT_EQ(ComposeFile(), "/set/by/someone/else") << "put back when it goes without End";
    }
    if (before)
        setenv("XCOMPOSEFILE", before->c_str(), 1);
    else
        unsetenv("XCOMPOSEFILE");
}

}  // namespace
}  // namespace torvane
