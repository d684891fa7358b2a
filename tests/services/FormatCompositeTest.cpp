// Composite formats from the string tables, good and bad: a bad one is logged and shown as written.
#include "services/FormatComposite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace torvane {
namespace {

// Runs FormatComposite over a table of formats and compares both the resulting text and whether an
// error was logged. A mistake spoils only its own placeholder: "{abc} and {0}" with "x" gives
// "{abc} and x" and an error. A second test passes the arguments as a braced list in the call.
struct FormatCase {
    std::string format;
    // Views own no characters: the rows use literals, which outlive the loop, while a temporary
    // string would be gone before its row ran.
    std::vector<std::string_view> args;
    std::string expected;
    bool logsError;
};

TEST(FormatCompositeTest, ReplacesPlaceholdersAndKeepsMistakesAsWritten) {
    const std::vector<FormatCase> cases = {
        {"{0}级矛卡", {"3"}, "3级矛卡", false},
        {"剩余{0}次({0}/3)", {"2"}, "剩余2次(2/3)", false},
        {"{1} before {0}", {"a", "b"}, "b before a", false},
        {"Level {0} Coin card", {"12"}, "Level 12 Coin card", false},
        {"no placeholder", {"x"}, "no placeholder", false},
        {"", {}, "", false},
        {"{0}", {""}, "", false},
        {"{{0}} is literal, {0} is not", {"x"}, "{0} is literal, x is not", false},
        {"{{{0}}}", {"x"}, "{x}", false},
        // An argument is text, never a format of its own.
        {"{0}", {"{1}"}, "{1}", false},
        {"{0}{1}", {"最高", "分"}, "最高分", false},
        {"{2} of {0}", {"a"}, "{2} of a", true},
        {"{0}", {}, "{0}", true},
        {"{abc} and {0}", {"x"}, "{abc} and x", true},
        {"{} empty", {"x"}, "{} empty", true},
        {"{-1}", {"x"}, "{-1}", true},
        {"{0,5} aligned", {"x"}, "{0,5} aligned", true},
        {"{0:D3} formatted", {"x"}, "{0:D3} formatted", true},
        {"{99999999999999999999}", {"x"}, "{99999999999999999999}", true},
        {"open {0", {"x"}, "open {0", true},
        {"close } here {0}", {"x"}, "close } here x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Made anew for each row, so an error counts only against the format that caused it.
        test::LogCapture log;
        EXPECT_EQ(FormatComposite(c.format, c.args), c.expected);
        // Only the presence of an error is compared, not its wording or how many there were.
        EXPECT_EQ(!log.Errors().empty(), c.logsError);
    }
}

TEST(FormatCompositeTest, TakesArgumentsInline) {
    std::string level = std::to_string(7);
    EXPECT_EQ(FormatComposite("{0}级盾卡出现 ({1})", {level, "!"}), "7级盾卡出现 (!)");
}

}  // namespace
}  // namespace torvane
