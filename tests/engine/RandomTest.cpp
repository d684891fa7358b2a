// The game's random generators: the seeded one in play, the scripted one in tests and replays, and
// how the scripted one reports a script that does not fit what the game asks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Random.h"

namespace torvane {
namespace {

// The number of draws grows with the width of the range, so one expected count and one tolerance
// fit every case. The seed is fixed, so a pass or failure repeats on each run.
TEST(SeededRandomTest, RangeStaysInsideAndCoversEveryValue) {
    struct Case {
        int a, b;
    };
    for (Case c : {Case{0, 5}, Case{-3, 2}, Case{1, 26}, Case{7, 8}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << ")");
        SeededRandom random(1234);
        std::map<int, int> seen;
        // Five possible values, as in [-3, 2), give 10000 draws.
        const int draws = 2000 * (c.b - c.a);
        for (int i = 0; i < draws; ++i) {
            int n = random.Range(c.a, c.b);
            ASSERT_GE(n, c.a);
            ASSERT_LT(n, c.b);
            ++seen[n];
        }
        // A value that was never drawn has no entry in the map, so the loop below would pass over
        // it. The size check catches that first.
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(c.b - c.a));
        // 2000 expected per value; the standard deviation is under 45, so 300 is far beyond chance.
        for (auto [value, count] : seen) EXPECT_NEAR(count, 2000, 300) << "value " << value;
    }
}

// Bounds in reverse order count as an empty range too: the result is the first argument, not the
// smaller one, so Range(5, 2) gives 5.
TEST(SeededRandomTest, EmptyRangeGivesItsLowerEnd) {
    SeededRandom random(7);
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-1, -4), -1);
}

TEST(SeededRandomTest, ValueStaysInTheUnitInterval) {
    SeededRandom random(99);
    // Each starts at the opposite end of the interval, so the draws themselves set both extremes.
    double low = 1, high = 0;
    for (int i = 0; i < 10000; ++i) {
        double v = random.Value();
        ASSERT_GE(v, 0.0);
        ASSERT_LE(v, 1.0);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // The chance that 10000 uniform draws all miss the lowest hundredth is 0.99^10000, about 1 in
    // 10^44. The same holds for the highest hundredth below.
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
}

TEST(SeededRandomTest, SameSeedSameDrawsOtherSeedOtherDraws) {
    SeededRandom a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 20; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
}

TEST(ScriptedRandomTest, HandsOutItsNumbersInOrder) {
    std::vector<BadDraw> bad;
    // One list serves both kinds of draw. The numbers are doubles, and Range accepts those that
    // are whole and inside its bounds.
    ScriptedRandom random({0.25, 3, 1, 0, 4, 0}, [&](const BadDraw& d) { bad.push_back(d); });

    EXPECT_EQ(random.Value(), 0.25);
    EXPECT_EQ(random.Range(0, 5), 3);
    EXPECT_EQ(random.Value(), 1.0);  // both ends of [0, 1] are allowed
    EXPECT_EQ(random.Value(), 0.0);
    EXPECT_EQ(random.Range(0, 5), 4);  // the last allowed integer
    EXPECT_EQ(random.Range(0, 5), 0);  // the first

    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(random.DrawsTaken(), 6u);
    EXPECT_EQ(random.DrawsLeft(), 0u);
}

TEST(ScriptedRandomTest, ReportsEveryDrawThatDoesNotFitWithWhereWhatAndWhatWasFound) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> numbers;  // the good draw 0.5 first, then the bad one
        bool asksRange;
        int a, b;
        // Counts from 1 over Value and Range draws together, so the bad draw after one good one is
        // number 2.
        std::size_t position;
        std::string asked;
        // Empty when the script had no number left, which is different from finding an unusable
        // one.
        std::optional<double> found;
        // What the caller still gets after a bad draw: 0 for Value and the lower bound for Range,
        // so [-3, -1) gives -3.
        double returned;
    };
    const Case cases[] = {
        {"value above 1", {0.5, 1.5}, false, 0, 0, 2, "value in [0, 1]", 1.5, 0},
        {"negative value", {0.5, -0.1}, false, 0, 0, 2, "value in [0, 1]", -0.1, 0},
        {"value NaN", {0.5, nan}, false, 0, 0, 2, "value in [0, 1]", nan, 0},
        {"value infinite", {0.5, inf}, false, 0, 0, 2, "value in [0, 1]", inf, 0},
        {"value ran out", {0.5}, false, 0, 0, 2, "value in [0, 1]", std::nullopt, 0},
        {"non-integer for Range", {0.5, 2.5}, true, 0, 5, 2, "integer in [0, 5)", 2.5, 0},
        {"Range's upper end", {0.5, 5}, true, 0, 5, 2, "integer in [0, 5)", 5, 0},
        {"below Range", {0.5, 1}, true, 2, 4, 2, "integer in [2, 4)", 1, 2},
        {"negative bounds", {0.5, 0}, true, -3, -1, 2, "integer in [-3, -1)", 0, -3},
        {"Range NaN", {0.5, nan}, true, 1, 3, 2, "integer in [1, 3)", nan, 1},
        {"Range ran out", {0.5}, true, 1, 3, 2, "integer in [1, 3)", std::nullopt, 1},
        {"ran out at the very first draw", {}, true, 0, 25, 1, "integer in [0, 25)", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BadDraw> bad;
        ScriptedRandom random(c.numbers, [&](const BadDraw& d) { bad.push_back(d); });
        // The case with an empty script fails on its first draw, so it has no good number to take
        // beforehand.
        if (c.position > 1) {
            ASSERT_EQ(random.Value(), 0.5);
        }

        // An int converts to double exactly, so one comparison serves both kinds of draw.
        double got = c.asksRange ? random.Range(c.a, c.b) : random.Value();

        EXPECT_EQ(got, c.returned) << "the lowest allowed value";
        ASSERT_EQ(bad.size(), 1u);
        EXPECT_EQ(bad[0].position, c.position);
        EXPECT_EQ(bad[0].asked, c.asked);
        // This has to stop the test on a mismatch, because the lines below dereference the
        // reported number whenever one is expected.
        ASSERT_EQ(bad[0].found.has_value(), c.found.has_value());
        // NaN is not equal to itself, so EXPECT_EQ would fail even when the right number was
        // reported.
        if (c.found && std::isnan(*c.found)) {
            EXPECT_TRUE(std::isnan(*bad[0].found));
        } else if (c.found) {
            EXPECT_EQ(*bad[0].found, *c.found);
        }
    }
}

TEST(ScriptedRandomTest, DrawAfterABadOneTakesTheNextNumber) {
    std::vector<BadDraw> bad;
    ScriptedRandom random({7, 0.5, 3}, [&](const BadDraw& d) { bad.push_back(d); });

    // The 7 lies outside [0, 1] but is used up all the same. If it stayed in place, every later
    // draw would meet it again.
    random.Value();
    EXPECT_EQ(random.Value(), 0.5);
    EXPECT_EQ(random.Range(0, 4), 3);
    random.Value();  // ran out: reported as the fourth draw

    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0].position, 1u);
    EXPECT_EQ(bad[1].position, 4u);
    EXPECT_FALSE(bad[1].found.has_value());
}

}  // namespace
}  // namespace torvane
