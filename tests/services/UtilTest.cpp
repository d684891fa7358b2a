// The utilities: number and time texts, dates in a fixed time zone, the first-entry checks, the
// parsers (which never fail outward), collection tests, the MD5 of files and the browser openers.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Clock.h"
#include "platform/MemoryPrefs.h"
#include "platform/RecordingBrowser.h"
#include "platform/TempFolder.h"
#include "services/Util.h"
#include "support/LogCapture.h"

namespace torvane {
namespace {

// Checks the static Util functions group by group, mostly with rows of input and expected result.
// What a function depends on is handed in: the clock, the stored preferences, the random source
// and the browser, so the tests decide what it sees. The time zone is the exception, being
// process-wide, and the date fixture sets it and puts it back. Where a function answers bad input
// with a fallback value and a log line, a LogCapture opened before the call counts the errors.
TEST(UtilTextTest, NumbersAndTimes) {
    struct Case {
        int value;
        const char* number;
        const char* time;
    };
    // Numbers are padded to two digits and the sign comes on top, so -5 gives "-05". Times split
    // into hours, minutes and seconds: 3725 is 1 * 3600 + 2 * 60 + 5. Hours do not wrap into days,
    // so 360000 gives 100. For -5 the hours and minutes come out as zero and only the seconds
    // carry the minus.
    const Case cases[] = {
        {0, "00", "00:00:00"},      {5, "05", "00:00:05"},           {12, "12", "00:00:12"},
        {59, "59", "00:00:59"},     {123, "123", "00:02:03"},        {3600, "3600", "01:00:00"},
        {3725, "3725", "01:02:05"}, {360000, "360000", "100:00:00"}, {-5, "-05", "00:00:-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Util::NumFormatting(c.value), c.number);
        EXPECT_EQ(Util::GetStringByTime(c.value), c.time);
    }
    // The smallest int has no positive counterpart, so a formatter that negates first and pads
    // afterwards would overflow here. It is written as a subtraction because the literal
    // 2147483648 does not fit an int.
    EXPECT_EQ(Util::NumFormatting(-2147483647 - 1), "-2147483648");
}

// Dates are checked in a zone eight hours east of UTC without summer time, whatever the machine's.
class UtilDateTest : public ::testing::Test {
  protected:
    UtilDateTest() {
        // The value is copied into a string because the pointer from getenv may not survive the
        // setenv below. hadZone keeps an unset TZ apart from one that is set but empty.
        if (const char* tz = getenv("TZ")) saved = tz, hadZone = true;
        // In a POSIX zone text the offset counts westward, so -8 means eight hours east of UTC.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    // The environment belongs to the whole process, so later tests would run in the wrong zone
    // without this. A variable that was not set is removed again, not left empty, and tzset makes
    // the C library take up the change.
    ~UtilDateTest() override {
        if (hadZone)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Local noon of a day, as a clock reading.
    static std::int64_t LocalMillis(int year, int month, int day, int hour = 12) {
        // The last field says whether the fields are UTC; false reads them as local time. Passing
        // hour 0 gives the first instant of the day, which the midnight checks use.
        return Util::DateTime2Mesc({year, month, day, hour, 0, 0, 0, false});
    }

    std::string saved;
    bool hadZone = false;
    MemoryPrefs prefs;
    FixedClock clock{LocalMillis(2024, 6, 15)};
};

// Times before 1970 count as negative, and the way back must round down and not toward zero: -1 is
// 07:59:59.999 local on 1 January, not 08:00:00.
TEST_F(UtilDateTest, MillisecondsSinceTheEpoch) {
    EXPECT_EQ(Util::DateTime2Mesc({1970, 1, 1, 0, 0, 0, 0, true}), 0);
    EXPECT_EQ(Util::DateTime2Mesc({1970, 1, 1, 8, 0, 0, 0, false}), 0) << "local time is taken as UTC+8";
    EXPECT_EQ(Util::DateTime2Mesc({2024, 2, 29, 23, 59, 59, 999, true}), 1709251199999);
    EXPECT_EQ(Util::DateTime2Mesc({1969, 12, 31, 23, 59, 59, 0, true}), -1000);
    // Fractions round to the nearest millisecond, halves to the even one.
    EXPECT_EQ(Util::DateTime2Mesc({1970, 1, 1, 0, 0, 1, 0.4, true}), 1000);
    // 1000.5 lies halfway between 1000 and 1001 and goes to the even 1000; 1001.5 and 1002.5 both
    // end at 1002.
    EXPECT_EQ(Util::DateTime2Mesc({1970, 1, 1, 0, 0, 1, 0.5, true}), 1000);
    EXPECT_EQ(Util::DateTime2Mesc({1970, 1, 1, 0, 0, 1, 1.5, true}), 1002);
    EXPECT_EQ(Util::DateTime2Mesc({1970, 1, 1, 0, 0, 1, 2.5, true}), 1002);

    EXPECT_EQ(Util::Msec2DateTime(0), (DateTime{1970, 1, 1, 8, 0, 0, 0, false}));
    EXPECT_EQ(Util::Msec2DateTime(-1), (DateTime{1970, 1, 1, 7, 59, 59, 999, false}));
    for (std::int64_t t : {std::int64_t{0}, std::int64_t{1709251199999}, std::int64_t{-86400001}}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Util::DateTime2Mesc(Util::Msec2DateTime(t)), t) << "back and forth";
    }
}

// The dates are compared as a whole, not field by field: 31 May 2024 counts as reached in mid-June
// although its day is the larger number, and so does 31 December 2023 although its month is.
TEST_F(UtilDateTest, DateLimitIsReachedOnThatDayAndAfter) {
    struct Case {
        int year, month, day;
        bool reached;
    };
    const Case cases[] = {
        {2024, 6, 15, true}, {2024, 6, 16, false}, {2024, 6, 14, true}, {2024, 7, 1, false},
        {2024, 5, 31, true}, {2023, 12, 31, true}, {2023, 1, 1, true},  {2025, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(Util::DateTimeLimit(clock, c.year, c.month, c.day), c.reached);
    }
    clock.now = LocalMillis(2024, 6, 16, 0) - 1;  // 23:59:59.999 local
    EXPECT_FALSE(Util::DateTimeLimit(clock, 2024, 6, 16));
}

// Asking is also recording: a call that answers true stores the year, month and day, so asking
// again on that day gives false. Code that needs the answer twice has to keep it.
TEST_F(UtilDateTest, FirstEntryOfTheDayAndEver) {
    EXPECT_TRUE(Util::IsTodayFirstEnterGame(prefs, clock));
    EXPECT_EQ(prefs.GetInt("lastEnterYear"), 2024);
    EXPECT_EQ(prefs.GetInt("lastEnterMonth"), 6);
    EXPECT_EQ(prefs.GetInt("lastEnterDay"), 15);
    clock.now = LocalMillis(2024, 6, 15, 23);
    EXPECT_FALSE(Util::IsTodayFirstEnterGame(prefs, clock));
    clock.now = LocalMillis(2024, 6, 16, 0);  // after midnight
    EXPECT_TRUE(Util::IsTodayFirstEnterGame(prefs, clock));
    // Day and month match the stored ones and only the year differs, so all three parts must take
    // part in the comparison.
    clock.now = LocalMillis(2025, 6, 16, 0);  // the same day a year later
    EXPECT_TRUE(Util::IsTodayFirstEnterGame(prefs, clock));

    EXPECT_TRUE(Util::IsFirstEnterGame(prefs));
    EXPECT_FALSE(Util::IsFirstEnterGame(prefs));
    EXPECT_FALSE(Util::IsFirstEnterGame(prefs));
    EXPECT_EQ(prefs.GetInt("IsFirstEnterGame"), 1);
}

// White space around a number is accepted, but not between sign and digits. A value outside the
// int range gives 0 and is not wrapped or clamped: 2147483647 still passes, 2147483648 does not. A
// bad piece keeps its place in the list as a 0, and one error is logged for it.
TEST(UtilParseTest, IntegersAndBadPiecesReadAsZeroWithALogLine) {
    struct Case {
        const char* text;
        int value;
        bool good;
    };
    const Case cases[] = {
        {"42", 42, true},
        {" -7 ", -7, true},
        {"+3", 3, true},
        {"\t12\r\n", 12, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", 0, false},
        {"-2147483649", 0, false},
        {"", 0, false},
        {"  ", 0, false},
        {"1.5", 0, false},
        {"12a", 0, false},
        {"- 4", 0, false},
        {"99999999999999999999", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        test::LogCapture log;
        std::vector<std::string> list{c.text};
        EXPECT_EQ(Util::ConventStringList2IntList(&list), (std::vector<int>{c.value}));
        EXPECT_EQ(log.Errors().size(), c.good ? 0u : 1u);
    }
    // A null list gives no result at all, which is different from an empty list.
    EXPECT_EQ(Util::ConventStringList2IntList(nullptr), std::nullopt);
}

// Pieces keep their positions: ",4,,5," splits into five, of which the first, third and fifth are
// empty. Each of these reads as 0 and logs one error, hence three.
TEST(UtilParseTest, SplittingKeepsEmptyPieces) {
    test::LogCapture log;
    EXPECT_EQ(Util::ConventString2IntBySplitSign("1,2, 3", ','), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(Util::ConventString2IntBySplitSign(",4,,5,", ','), (std::vector<int>{0, 4, 0, 5, 0}));
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_EQ(Util::ConventString2IntBySplitSign("7|8", '|'), (std::vector<int>{7, 8}));
}

// The rules differ from those of StringTable: a repeated key takes the last value, a value ends at
// a second equals sign (" a=1=2 " gives "1"), and a blank key is kept.
TEST(UtilParseTest, KeyValueLines) {
    std::map<std::string, std::string> map =
        Util::String2Map({"name = Torvane", "no separator", " a=1=2 ", "empty=", "=blank key", "name=again"});
    std::map<std::string, std::string> expected{
        {"name", "again"}, {"a", "1"}, {"empty", ""}, {"", "blank key"}};
    EXPECT_EQ(map, expected);

    test::TempFolder folder;
    auto write = [&](const char* name, const char* text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned. Binary mode keeps the line endings exactly as given.
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
        return folder.Path() / name;
    };
    auto lf = Util::GetDicFromText(write("lf.txt", "a = 1\nb=2\n\nc=3"));
    auto crlf = Util::GetDicFromText(write("crlf.txt", "a = 1\r\nb=2\r\n\r\nc=3\r\n"));
    EXPECT_EQ(lf, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    EXPECT_EQ(crlf, lf);
    test::LogCapture log;
    EXPECT_TRUE(Util::GetDicFromText(folder.Path() / "missing.txt").empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(UtilCollectionTest, MembershipPathsAndMasks) {
    std::vector<int> values{3, 5, 8};
    EXPECT_TRUE(Util::IsIntExistArray(5, values));
    EXPECT_FALSE(Util::IsIntExistArray(4, values));
    EXPECT_FALSE(Util::IsIntExistArray(0, {}));
    EXPECT_TRUE(Util::IsIntExistIntList(8, &values));
    EXPECT_FALSE(Util::IsIntExistIntList(8, nullptr));

    World world;
    Node& a = world.CreateNode("a");
    Node& b = world.CreateNode("b");
    std::vector<Handle<Node>> list{&a};
    EXPECT_TRUE(Util::IsTExistTList(Handle<Node>(&a), list));
    EXPECT_FALSE(Util::IsTExistTList(Handle<Node>(&b), list));
    EXPECT_FALSE(Util::IsTExistTList(Handle<Node>(&a), std::vector<Handle<Node>>{}));
    Handle<Node> gone(&a);  // taken while `a` lives: afterwards the pointer dangles
    a.Destroy();
    world.Step();
    // The list holds a handle to the same node, so comparing bare pointers would answer true. The
    // check has to ask whether the object still lives.
    EXPECT_FALSE(Util::IsTExistTList(gone, list)) << "a destroyed object is in no list";

    // The second argument is the starting point and the list is walked from there: 5 from the
    // origin to (3, 4, 0), then 10 more to (3, 4, 10), making 15. An empty list has length 0.
    EXPECT_FLOAT_EQ(Util::Vector3ListDistance({{3, 4, 0}}, {0, 0, 0}), 5);
    EXPECT_FLOAT_EQ(Util::Vector3ListDistance({{3, 4, 0}, {3, 4, 10}}, {0, 0, 0}), 15);
    EXPECT_FLOAT_EQ(Util::Vector3ListDistance({}, {1, 2, 3}), 0);

    struct Case {
        int layer;
        std::uint32_t mask;
        bool inside;
    };
    // Only the low five bits of the layer count: 33 acts as 1, 32 and -32 as 0, -1 and -33 as 31.
    // C++ leaves a shift by a negative count or by the full width undefined, so the layer must be
    // reduced before shifting.
    const Case masks[] = {
        {0, 0x1, true},   {1, 0x1, false},  {31, 0x80000000u, true},
        {33, 0x2, true},  {32, 0x1, true},  {-1, 0x80000000u, true},
        {-1, 0x1, false}, {-32, 0x1, true}, {-33, 0x80000000u, true},
    };
    for (const Case& c : masks) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(Util::IsInLayerMask(c.layer, static_cast<std::int32_t>(c.mask)), c.inside);
    }
}

TEST(UtilCollectionTest, RandomElementIsDrawnFromTheWholeArray) {
    // A fixed seed gives the same draws on every run, so the count check below cannot fail by
    // chance from one run to the next.
    SeededRandom random(7);
    const int values[] = {10, 20, 30};
    std::vector<int> seen(3);
    for (int i = 0; i < 300; ++i) {
        int v = Util::GetRandomValueInArray<int>(values, random);
        // Must stop the test on an unexpected value, because the next line turns v into an index:
        // 10 gives 0 and 30 gives 2, while another value could fall outside seen.
        ASSERT_TRUE(v == 10 || v == 20 || v == 30);
        ++seen[static_cast<std::size_t>(v / 10 - 1)];
    }
    // 300 uniform draws: each value 100 times on average; fewer than 60 happens with odds below 1e-5.
    for (int count : seen) EXPECT_GT(count, 60);
    test::LogCapture log;
    // An empty array has nothing to draw, so the result is the type's zero value along with one
    // logged error.
    EXPECT_EQ(Util::GetRandomValueInArray<int>({}, random), 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(UtilFileTest, Md5OfFiles) {
    test::TempFolder folder;
    struct Case {
        const char* content;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        auto file = folder.Path() / "data.bin";
        // Every row reuses the same file, so the old content has to be dropped first. The stream
        // is a temporary and closes here, before the file is hashed.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(Util::GetMD5HashFromFile(file), c.digest);
    }
    test::LogCapture log;
    EXPECT_EQ(Util::GetMD5HashFromFile(folder.Path() / "missing.bin"), "");
    // On some systems a folder can be opened like a file and fails only on reading, so it is
    // checked apart from the missing file. Each of the two logs one error.
    EXPECT_EQ(Util::GetMD5HashFromFile(folder.Path()), "") << "a folder is no file";
    EXPECT_EQ(log.Errors().size(), 2u);
}

// The market address gets "/details?id=" and the package name, without doubling a slash that is
// already there. The name is percent-encoded, so the "&" in "a b&c" becomes %26 and cannot start
// another parameter. MoreGame takes the first address for true and the second for false. Comparing
// the whole list also shows that each call opens exactly one page.
TEST(UtilPageTest, OpenersHandTheAddressesToTheBrowser) {
    RecordingBrowser browser;
    Util::OpenOnMarket(browser, "https://play.google.com/store/apps", "com.zelk.torvane");
    Util::OpenOnMarket(browser, "https://market.example/", "a b&c");
    Util::JionQQ(browser, "https://qm.qq.com/join");
    Util::MoreGame(browser, true, "https://hykb.example/dev", "https://taptap.example/dev");
    Util::MoreGame(browser, false, "https://hykb.example/dev", "https://taptap.example/dev");
    EXPECT_EQ(browser.Opened(), (std::vector<std::string>{
                                  "https://play.google.com/store/apps/details?id=com.zelk.torvane",
                                  "https://market.example/details?id=a%20b%26c",
                                  "https://qm.qq.com/join",
                                  "https://hykb.example/dev",
                                  "https://taptap.example/dev",
                              }));
}

TEST(UtilGreyTest, GreyMaterialOnOneElementOrAWholeTree) {
    World world;
    Node& root = world.CreateNode("root");
    auto& rootImage = root.AddComponent<Image>();
    Node& child = world.CreateNode("child", &root);
    child.SetActive(false);
    auto& childText = child.AddComponent<Text>();
    Node& grandchild = world.CreateNode("grandchild", &child);
    auto& deepImage = grandchild.AddComponent<Image>();

    Util::SetGrey(&root, true);
    ASSERT_NE(rootImage.material, nullptr);
    EXPECT_TRUE(rootImage.material->IsGrey());
    EXPECT_EQ(childText.material, nullptr) << "only the element itself";

    // The whole tree shares one new setting: the root, grey already from the call above, must end
    // up with the same material as the grandchild. The walk has to pass through the inactive child
    // to reach it.
    Util::SetGreyWithChildren(&root, true);
    ASSERT_NE(deepImage.material, nullptr);
    EXPECT_TRUE(deepImage.material->IsGrey()) << "inactive descendants too";
    EXPECT_EQ(childText.material, deepImage.material) << "one material for the call";
    EXPECT_EQ(rootImage.material, deepImage.material);

    // Turning grey off clears the material to null, not to a material that is merely not grey.
    Util::SetGreyWithChildren(&root, false);
    EXPECT_EQ(rootImage.material, nullptr);
    EXPECT_EQ(deepImage.material, nullptr);
    // There is nothing to compare here; the call only has to return without touching the null
    // node.
    Util::SetGrey(nullptr, true);
}

}  // namespace
}  // namespace torvane
