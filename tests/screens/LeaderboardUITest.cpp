// The leaderboard: opened by the title menu's and the pause screen's leaderboard buttons, it lists the
// ten best finished runs best first with the best one marked, and a run's end enters it.
#include "SceneFixture.h"

#include "platform/LocalTime.h"
#include "platform/RunStore.h"
#include "screens/LeaderboardUI.h"
#include "screens/PauseUI.h"

#include <fmt/format.h>

#include <algorithm>

namespace torvane::test {
namespace {

// Seeds finished runs through the run store, or plays a run to its end, and compares the
// leaderboard's rows with what the store returns. The finished runs and the language are set
// before the scene is built, and the board is opened by tapping a button as a player would. The
// date tests reuse the fixture with one run per language; the last test goes from an empty list to
// the entry that a played run leaves.
class LeaderboardUITest : public SceneFixture {
  protected:
    // Saves a run together with its leaderboard entry. The tests count on each call adding an
    // entry of its own: twelve calls must fill a list of ten.
    void AddFinished(int score, int steps, int spear, std::int64_t endedAt) {
        StoredRun run{1, "x", 0};
        LeaderboardEntry entry{0, score, steps, spear, endedAt};
        ASSERT_TRUE(prefs.Runs().SaveRun(run, &entry));
    }
    LeaderboardUI& Board() { return *scene.leaderboardUI; }
};

TEST_F(LeaderboardUITest, TheTitleMenusButtonListsTheTenBestWithTheBestMarked) {
    // 5 and 12 share no factor, so (i * 5) % 12 takes each value from 0 to 11 once: the scores are
    // 100 to 210, all different and not saved in order. The best, 210, comes from i = 7, as 35 %
    // 12 = 11.
    for (int i = 0; i < 12; ++i)
        AddFinished(100 + (i * 5) % 12 * 10, 30 + i, i % 9 + 1, 1'900'000'000 + i * 86400);
    // SaveRun has also stored the body "x" as the current run; it is dropped so that the scene is
    // not built over it.
    prefs.Runs().DropRun();
    language = "English";
    Build();
    ASSERT_FALSE(Board().IsShow());
    Tap(*scene.startUI->rankBtn);
    ASSERT_TRUE(Board().IsShow());

    auto expected = prefs.Runs().Leaderboard();
    ASSERT_EQ(expected.size(), 10u);
    ASSERT_EQ(Board().rows.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i + 1);
        const LeaderboardUI::Row& row = Board().rows[i];
        EXPECT_TRUE(row.node->ActiveInHierarchy());
        EXPECT_EQ(row.rank->text, std::to_string(i + 1));
        EXPECT_EQ(row.score->text, std::to_string(expected[i].score) + " pts");
        EXPECT_EQ(row.steps->text, std::to_string(expected[i].steps) + " steps");
        EXPECT_EQ(row.spearLevel->text, std::to_string(expected[i].maxSpearLevel));
        EXPECT_EQ(row.date->text, LeaderboardUI::DateText(expected[i].endedAtUnix));
        EXPECT_EQ(row.best->GetNode().ActiveSelf(), i == 0);
    }
    EXPECT_EQ(Board().rows[0].score->text, "210 pts");
    EXPECT_EQ(Board().rows[0].best->text, "Best");
    EXPECT_FALSE(Board().emptyText->GetNode().ActiveInHierarchy());

    Tap(*Board().backBtn);
    EXPECT_FALSE(Board().IsShow());
    EXPECT_TRUE(scene.startUI->IsShow());
}

struct DateCase {
    const char* language;
    const char* format;  // year, month, day
};

class LeaderboardDateTest : public LeaderboardUITest, public testing::WithParamInterface<DateCase> {};

TEST_P(LeaderboardDateTest, ARowsDateIsTheDayInThePlayersLanguage) {
    // Noon UTC, so that the day is the same in every time zone the test may run in.
    const std::int64_t noon = 1'900'000'000 - 1'900'000'000 % 86400 + 43200;
    // 1'900'000'000 % 86400 is 64'000, so that day starts at 1'899'936'000 and its noon is
    // 1'899'979'200.
    AddFinished(50, 10, 3, noon);
    language = GetParam().language;
    Build();
    Tap(*scene.startUI->rankBtn);
    CivilTime day = LocalFromUnix(noon);
    EXPECT_EQ(Board().rows[0].date->text,
              fmt::format(fmt::runtime(GetParam().format), day.year, day.month, day.day));
}

INSTANTIATE_TEST_SUITE_P(Languages, LeaderboardDateTest,
                         testing::Values(DateCase{"English", "{}-{:02}-{:02}"},
                                         DateCase{"Chinese-S", "{}年{:02}月{:02}日"},
                                         DateCase{"Chinese-T", "{}年{:02}月{:02}日"}),
                         [](const auto& info) {
                             // gtest takes only letters, digits and underscores in a parameter's
                             // name, so "Chinese-S" becomes "Chinese_S".
                             std::string name = info.param.language;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(LeaderboardUITest, APlayedRunsEndEntersItAndThePauseScreenOpensIt) {
    BuildAndDeal();
    Tap(*scene.playUI->menuButton);
    ASSERT_TRUE(scene.pauseUI->IsShow());
    Tap(*scene.pauseUI->rankBtn);
    ASSERT_TRUE(Board().IsShow());
    EXPECT_TRUE(Board().emptyText->GetNode().ActiveInHierarchy()) << "no run has ended yet";
    // ActiveSelf reads the row's own switch, so a row left on is caught even under a hidden
    // parent.
    for (const auto& row : Board().rows) EXPECT_FALSE(row.node->ActiveSelf());
    Tap(*Board().backBtn);
    Tap(*scene.pauseUI->btnClose);

    // Play on until no move is left.
    for (int moves = 0; moves < 500 && GetBoard().bState == BoardState::Free; ++moves) {
        auto move = FindLegalMove();
        ASSERT_TRUE(move);
        Drag(move->row, move->column, move->direction);
        // The next move waits for the slide and then for Coins still in flight, so that the state
        // and the score have settled when they are read.
        StepSeconds(0.3);
        while (GetBoard().HasCoinInFlight()) Step();
    }
    // The loop also stops after 500 moves, so reaching the end has to be checked separately.
    ASSERT_EQ(GetBoard().bState, BoardState::End);
    auto board = prefs.Runs().Leaderboard();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].score, GetBoard().score);
    EXPECT_EQ(board[0].steps, GetBoard().stepCount);
    EXPECT_EQ(board[0].maxSpearLevel, GetBoard().maxSpearLevel);
    auto saved = prefs.Runs().LoadRun();
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->body.find("state End"), std::string::npos) << "the ended run is saved with its end";
    EXPECT_EQ(saved->leaderboardId, board[0].id);
}

}  // namespace
}  // namespace torvane::test
