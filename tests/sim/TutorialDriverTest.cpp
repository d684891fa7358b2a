// The tutorial played through by torvane-sim with real pointer events: every step's expected move
// fires its hook and the next line, every wrong move at that step is refused (CanNotDrag) and changes
// nothing, the collected Coin scores 9 into the tutorial and the lifetime records, and a second
// showing after a finished one plays through again. Also the driver's refusals and exit statuses.
#include "platform/SqlitePrefs.h"
#include "sim/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace torvane {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Step {
    std::vector<std::string> wrong;  // drags the script refuses at this step
    std::string move;                // the drag it asks for
    const char* tip;                 // the line at rest after the move
    std::optional<std::array<int, 4>> hand;
    std::map<int, std::string> cells;  // row-major index -> card; every other cell empty
    std::vector<std::string> sounds;   // the move's own sounds
};

const std::map<int, std::string> kFirstPair = {{12, "Coin1"}, {13, "Coin1L"}};

// The script's steps after the opening line, with wrong drags of every kind: a locked mover, an empty
// neighbour, a rule mismatch and a Shield.
const Step kSteps[] = {
    {{"3 4 Left", "3 4 Up", "3 3 Up", "3 3 Down", "3 3 Left"},
     "3 3 Right",
     "向右拖拽矛卡",
     std::array{3, 2, 3, 3},
     {{11, "Spear1"}, {12, "Spear1L"}, {13, "Coin2"}},
     {"MergeCoin"}},
    {{"3 3 Left", "3 2 Left", "3 2 Up", "3 4 Left"},
     "3 2 Right",
     "用你的2级矛卡去拿2级经验卡吧",
     std::array{3, 3, 3, 4},
     {{12, "Spear2"}, {13, "Coin2"}},
     {"MergeSpear"}},
    {{"3 4 Left", "3 3 Down"},
     "3 3 Right",
     "援兵来了,把你的矛卡等级升起来吧",
     std::array{1, 4, 2, 4},
     {{3, "Spear1"}, {8, "Spear1L"}, {12, "Shield3"}, {13, "Spear2L"}},
     {"GetCoin", "GetCoinScore"}},
    // The first of two merges: no new line, the hand goes, the board is freed by the hook.
    {{"3 4 Up", "3 4 Left", "2 4 Up", "1 4 Left", "3 3 Right"},
     "1 4 Down",
     "援兵来了,把你的矛卡等级升起来吧",
     std::nullopt,
     {{8, "Spear2"}, {12, "Shield3"}, {13, "Spear2L"}},
     {"MergeSpear"}},
    {{"3 4 Up", "2 4 Up", "2 4 Left"},
     "2 4 Down",
     "就是这样,去攻击盾卡吧",
     std::array{3, 4, 3, 3},
     {{12, "Shield3"}, {13, "Spear3"}},
     {"MergeSpear"}},
    {{"3 4 Right", "3 4 Down", "3 3 Up"},
     "3 4 Left",
     "开始游戏,去击败更高等级的盾卡吧",
     std::nullopt,
     {{12, "Spear3"}},
     {}},
};

json Board(const std::map<int, std::string>& cells) {
    json board = json::array();
    for (int i = 0; i < 25; ++i) board.push_back(cells.contains(i) ? cells.at(i) : "");
    return board;
}

// What a refused drag must leave as it was: everything but the command, the time and the sounds.
json Unchanged(json line) {
    for (const char* field : {"cmd", "t", "sounds"}) line.erase(field);
    return line;
}

int Count(const json& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

class TutorialDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / fmt::format("torvane-tutorial-{}-{}", getpid(), counter++);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    test::ToolRun Tutorial(const std::string& moves, const std::string& extra = {}) {
        std::ofstream(dir / "moves.txt") << moves;
        return test::RunSim(fmt::format("tutorial --moves '{}' {}", (dir / "moves.txt").string(), extra),
                            dir / "err.txt");
    }

    void Store(const fs::path& data, std::initializer_list<std::pair<const char*, int>> values) {
        fs::create_directories(data);
        SqlitePrefs::Failure failure = SqlitePrefs::Failure::None;
        std::string reason;
        auto prefs = SqlitePrefs::Open(data / "prefs.sqlite", failure, reason);
        ASSERT_TRUE(prefs) << reason;
        for (auto [key, value] : values) prefs->SetInt(key, value);
    }

    fs::path dir;
    static inline int counter = 0;
};

TEST_F(TutorialDriverTest, PlaysThroughRefusingEveryWrongMoveAndPlaysAgainAfterTheEnd) {
    fs::path data = dir / "data";
    Store(data, {{"totalscore", 100}, {"hightscore", 5}});
    std::string moves = "# the whole script, twice\n";
    for (int pass = 0; pass < 2; ++pass) {
        for (const Step& step : kSteps) {
            if (pass == 0)
                for (const std::string& wrong : step.wrong) moves += wrong + "\n";
            moves += step.move + "\n";
        }
        moves += "3 3 Left\n";  // after the last move the board stays busy
        moves += pass == 0 ? "start\nagain\n" : "start\n";
    }
    test::ToolRun run = Tutorial(moves, fmt::format("--data-dir '{}'", data.string()));
    ASSERT_EQ(run.status, 0) << run.err;

    std::size_t at = 0;
    auto next = [&]() -> json {
        if (at >= run.lines.size()) return {};
        return json::parse(run.lines[at++], nullptr, false);
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(fmt::format("pass {}", pass + 1));
        json line = next();
        ASSERT_TRUE(line.is_object());
        EXPECT_EQ(line["cmd"], pass == 0 ? "show" : "again");
        EXPECT_NEAR(line["t"].get<double>(), 6.6, 1e-9)
            << "the board is freed 0.1 + 2.5 + 2.5 + 1.5 s after the show";
        EXPECT_EQ(line["state"], "Free");
        EXPECT_EQ(line["tip"], "向右拖拽");
        EXPECT_EQ(line["hand"], json::array({3, 3, 3, 4}));
        EXPECT_EQ(line["board"], Board(kFirstPair));
        EXPECT_EQ(line["score"], 0);
        EXPECT_EQ(line["stepCount"], 0);
        EXPECT_TRUE(line["shown"].get<bool>() && line["skip"].get<bool>() && !line["start"].get<bool>());
        int totalBefore = 100 + 9 * pass;
        EXPECT_EQ(line["totalscore"], totalBefore);
        // Two 10-sound lines cycle the five keyboard sounds twice each; the 5-sound line once.
        std::vector<std::string> typing;
        for (int i = 0; i < 20; ++i) typing.push_back(fmt::format("KeyBoard{}", i % 5 + 1));
        for (const char* s :
             {"Card", "KeyBoard1", "Card", "KeyBoard2", "KeyBoard3", "KeyBoard4", "KeyBoard5", "KeyBoard1"})
            typing.push_back(s);
        auto sounds = line["sounds"].get<std::vector<std::string>>();
        ASSERT_GE(sounds.size(), typing.size());
        EXPECT_EQ(std::vector<std::string>(sounds.end() - static_cast<long>(typing.size()), sounds.end()),
                  typing);

        int step = 0;
        for (const Step& s : kSteps) {
            ++step;
            SCOPED_TRACE(fmt::format("step {}: {}", step, s.move));
            if (pass == 0) {
                for (const std::string& wrong : s.wrong) {
                    json refused = next();
                    ASSERT_TRUE(refused.is_object());
                    EXPECT_EQ(refused["cmd"], wrong);
                    EXPECT_EQ(Unchanged(refused), Unchanged(line)) << wrong;
                    EXPECT_EQ(Count(refused["sounds"], "CanNotDrag"), 1)
                        << wrong << ": " << refused["sounds"];
                }
            }
            json moved = next();
            ASSERT_TRUE(moved.is_object());
            EXPECT_EQ(moved["cmd"], s.move);
            EXPECT_EQ(moved["tip"], s.tip);
            EXPECT_EQ(moved["hand"], s.hand ? json(*s.hand) : json(nullptr));
            EXPECT_EQ(moved["board"], Board(s.cells));
            EXPECT_EQ(moved["stepCount"], step);
            for (const std::string& sound : s.sounds) EXPECT_EQ(Count(moved["sounds"], sound), 1) << sound;
            EXPECT_EQ(Count(moved["sounds"], "CanNotDrag"), 0);
            if (step == 2) {
                // Guide3's second line starts as the first one's sounds run out: 10 ticks, then the
                // first of the next line, not a second chain ticking alongside.
                int ticks = 0;
                for (int k = 1; k <= 5; ++k) ticks += Count(moved["sounds"], fmt::format("KeyBoard{}", k));
                EXPECT_EQ(ticks, 11) << moved["sounds"];
            }
            bool collected = step >= 3;
            EXPECT_EQ(moved["score"], collected ? 9 : 0);
            EXPECT_EQ(moved["totalscore"], totalBefore + (collected ? 9 : 0));
            EXPECT_EQ(moved["hightscore"], collected || pass > 0 ? 9 : 5);
            bool last = step == static_cast<int>(std::size(kSteps));
            EXPECT_EQ(moved["state"], last ? "Porcessing" : "Free");
            EXPECT_EQ(moved["start"], last);
            EXPECT_EQ(moved["skip"], !last);
            if (last) {
                EXPECT_EQ(Count(moved["sounds"], "GetShield2") + Count(moved["sounds"], "GetShield3"), 1);
            }
            line = moved;
        }
        json busy = next();
        ASSERT_TRUE(busy.is_object());
        EXPECT_EQ(Unchanged(busy), Unchanged(line)) << "a drag after the last move changed something";
        EXPECT_EQ(Count(busy["sounds"], "CanNotDrag"), 0) << "the busy board ignores the drag";
        json start = next();
        ASSERT_TRUE(start.is_object());
        EXPECT_EQ(start["cmd"], "start");
        EXPECT_FALSE(start["shown"].get<bool>());
        EXPECT_EQ(Count(start["sounds"], "ButtonClick2"), 1);
    }
    EXPECT_EQ(at, run.lines.size());
}

TEST_F(TutorialDriverTest, CommandsNotOfferedOrNotUnderstoodStopWithTheirStatus) {
    struct Failure {
        std::string moves;
        int status;
        std::size_t lines;  // printed before the failure, the opening line included
        std::string message;
    };
    const Failure cases[] = {
        {"start\n", 4, 1, "line 1: start is not offered now"},
        {"again\n", 4, 1, "line 1: the tutorial is on screen"},
        {"skip\nskip\n", 4, 2, "line 2: skip is not offered now"},
        {"skip\n3 3 Right\n", 4, 2, "line 2: the tutorial is hidden"},
        {"# fine\n\nwait 0.5\n3 6 Left\n", 2, 2, "line 4: not a command: 3 6 Left"},
        {"wait\n", 2, 1, "line 1: not a command: wait"},
        {"wait -1\n", 2, 1, "line 1: not a command: wait -1"},
        {"3 3 Sideways\n", 2, 1, "line 1: not a command: 3 3 Sideways"},
    };
    for (const Failure& c : cases) {
        test::ToolRun run = Tutorial(c.moves);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_EQ(run.lines.size(), c.lines) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << "stderr was: " << run.err;
    }
    test::ToolRun noMoves = test::RunSim("tutorial", dir / "err.txt");
    EXPECT_EQ(noMoves.status, 2);
    EXPECT_NE(noMoves.err.find("torvane-sim tutorial --moves MOVES"), std::string::npos) << noMoves.err;
}

TEST_F(TutorialDriverTest, APlayerWhoHasSeenTheTutorialIsRefused) {
    fs::path data = dir / "seen";
    Store(data, {{"showGuide", 1}});
    test::ToolRun run = Tutorial("", fmt::format("--data-dir '{}'", data.string()));
    EXPECT_EQ(run.status, 4);
    EXPECT_TRUE(run.lines.empty());
}

TEST_F(TutorialDriverTest, TheIntroBeforeTheTutorialChangesNoLine) {
    test::ToolRun played = Tutorial("wait 1\n");
    test::ToolRun skipped = Tutorial("wait 1\n", "--no-intro");
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(skipped.status, 0) << skipped.err;
    ASSERT_EQ(played.lines.size(), 2u);
    EXPECT_EQ(played.lines, skipped.lines);
    EXPECT_GT(json::parse(played.lines[0])["sounds"].size(), 0u);
}

TEST_F(TutorialDriverTest, LinesAreInTheChosenLanguage) {
    const std::pair<const char*, const char*> languages[] = {
        {"English", "Drag it to the right"}, {"Chinese-T", "向右拖曳"}, {"Chinese-S", "向右拖拽"}};
    for (auto [language, tip] : languages) {
        test::ToolRun run = Tutorial("", fmt::format("--lang {}", language));
        ASSERT_EQ(run.status, 0) << language << ": " << run.err;
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_EQ(json::parse(run.lines[0])["tip"], tip) << language;
    }
}

}  // namespace
}  // namespace torvane
