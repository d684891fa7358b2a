// Parsing one string table: the line format translators write, and the mistakes they make.
#include "services/StringTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace torvane {
namespace {

// Runs literal table texts through StringTable::Parse and compares what comes out with what each
// row expects: the entries as a map, and the line numbers of the reported problems as a list. A
// mistake in the text never stops the parse, so a row with problems still lists the entries that
// survive around them. The two later tests look at what the rows leave out: the wording of the log
// line for a duplicate, and lookup through Find.
struct ParseCase {
    const char* name;
    std::string text;
    std::map<std::string, std::string> expected;
    // Line numbers count from 1 and include blank lines and lines without an entry. A row that
    // leaves this out expects no problem at all, so the silent cases are checked too.
    std::vector<int> problemLines = {};
};

// Copies the entries into a sorted map, so the comparison depends on keys and values and not on
// the order in which Entries() yields them.
std::map<std::string, std::string> AsMap(const StringTable& table) {
    return {table.Entries().begin(), table.Entries().end()};
}

TEST(StringTableTest, ParsesLinesAsTheTableFormatSays) {
    const std::vector<ParseCase> cases = {
        {"empty text", "", {}},
        {"split at the first equals sign", "Start_Play=Play = Go=", {{"Start_Play", "Play = Go="}}},
        {"value starting with equals", "a==b", {{"a", "=b"}}},
        {"blanks around key and value", "  Play_Score  =  Score so far  ", {{"Play_Score", "Score so far"}}},
        {"tabs around key and value", "\tr_step\t=\t步\t", {{"r_step", "步"}}},
        {"CRLF reads as LF", "a=1\r\nb=two words\r\n", {{"a", "1"}, {"b", "two words"}}},
        {"last line without line feed", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
        {"empty values", "r_score=\nr_level =   \r\n", {{"r_score", ""}, {"r_level", ""}}},
        {"lines without equals add nothing",
         "# Start screen\n\n   \nStart_Play=Play\nJust a note\r\n\r\n",
         {{"Start_Play", "Play"}}},
        {"backslash n becomes a line break",
         "DesStepCount=Make {0} moves\\nin one run",
         {{"DesStepCount", "Make {0} moves\nin one run"}}},
        {"every backslash n, and only lower-case n", "a=\\n1\\n\\n2\\N", {{"a", "\n1\n\n2\\N"}}},
        // Left to right: the first backslash has no n after it, the second one does.
        {"double backslash before n", "a=x\\\\n", {{"a", "x\\\n"}}},
        {"trailing backslash n survives the trim", "a=end\\n  ", {{"a", "end\n"}}},
        {"backslash n in a key is not a line break", "a\\nb=1", {{"a\\nb", "1"}}},
        {"carriage return inside a value stays", "a=x\ry", {{"a", "x\ry"}}},
        {"UTF-8 keys and values",
         "最高分=最高分：{0}\n步数 = 每局步数\n",
         {{"最高分", "最高分：{0}"}, {"步数", "每局步数"}}},
        {"full-width and no-break spaces are trimmed", "键\u3000=\u3000值\u00A0\r\n", {{"键", "值"}}},
        {"byte-order mark before the first key",
         "\xEF\xBB\xBF"
         "first=1\nsecond=2",
         {{"first", "1"}, {"second", "2"}}},
        {"duplicate key keeps the first and the lines after it",
         "a=first\nb=2\na=second\nc=3\n",
         {{"a", "first"}, {"b", "2"}, {"c", "3"}},
         {3}},
        {"duplicate found after trimming",
         "Play_Step=Moves\r\n\r\n  Play_Step =Steps\r\nz=1",
         {{"Play_Step", "Moves"}, {"z", "1"}},
         {3}},
        {"entry without a key is skipped", "=orphan\n  = also orphan\nok=1", {{"ok", "1"}}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StringTable table = StringTable::Parse(c.text, "test");
        EXPECT_EQ(AsMap(table), c.expected);
        std::vector<int> lines;
        for (const auto& p : table.Problems()) lines.push_back(p.line);
        // The lists are compared in order: "=orphan" and "  = also orphan" must give 1 and then 2.
        EXPECT_EQ(lines, c.problemLines);
    }
}

TEST(StringTableTest, DuplicateKeyIsLoggedWithTheKeyAndItsLine) {
    test::LogCapture log;
    StringTable table =
        StringTable::Parse("HightScore=Best\n\nMaxStepCount=Moves\nHightScore=Top\n", "English");
    ASSERT_EQ(table.Problems().size(), 1u);
    EXPECT_EQ(table.Problems()[0].key, "HightScore");
    EXPECT_EQ(table.Problems()[0].line, 4);
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("HightScore"), std::string::npos);
    EXPECT_NE(errors[0].find("line 4"), std::string::npos);
    EXPECT_NE(errors[0].find("English"), std::string::npos);
}

// Find tells an empty text from a missing key: r_step gives a pointer to "", r_level gives null.
// Callers must test the pointer and not the text, or units left empty on purpose would look
// missing.
TEST(StringTableTest, FindReturnsTheTextOrNothing) {
    StringTable table = StringTable::Parse("r_score=分\nr_step=\n");
    ASSERT_NE(table.Find("r_score"), nullptr);
    EXPECT_EQ(*table.Find("r_score"), "分");
    ASSERT_NE(table.Find("r_step"), nullptr);
    EXPECT_EQ(*table.Find("r_step"), "");
    EXPECT_EQ(table.Find("r_level"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}

}  // namespace
}  // namespace torvane
