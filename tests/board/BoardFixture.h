// A main board in a fresh world with a generator the test feeds, and recording stand-ins for the
// play screen, the records, the achievements and the sound, so a test can check what the board
// reported and in which order.
#pragma once

#include "board/Board.h"
#include "board/BoardScene.h"
#include "board/EmptyCard.h"
#include "board/RealCard.h"
#include "engine/Renderers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <deque>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace torvane {
inline void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace torvane

namespace torvane::testing {

// Positions computed through different parents agree to rounding, not to the bit.
inline ::testing::AssertionResult Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    if ((a - b).Length() <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// Hands out queued numbers and records each draw as "V" (a value) or "R a b" (a range).
class QueueRandom final : public RandomSource {
public:
    std::deque<double> queue;
    std::vector<std::string> draws;
    double fallbackValue = 0.99;  // a Spear when entering, the top Shield band

    void Push(std::initializer_list<double> numbers) { queue.insert(queue.end(), numbers); }
    double Value() override {
        draws.push_back("V");
        return Next(fallbackValue);
    }
    int Range(int a, int b) override {
        draws.push_back(fmt::format("R {} {}", a, b));
        return static_cast<int>(Next(a));
    }

private:
    double Next(double fallback) {
        if (queue.empty()) return fallback;
        double n = queue.front();
        queue.pop_front();
        return n;
    }
};

class Recorder : public PlayScreen,
                 public ProgressRecords,
                 public AchievementReports,
                 public SoundPlayer,
                 public TextSource {
public:
    std::vector<std::string> calls;

    void UpdateScore(int v) override { calls.push_back(fmt::format("score {}", v)); }
    void UpdateStep(int v) override { calls.push_back(fmt::format("step {}", v)); }
    void UpdateSpearCardLevel(int v) override { calls.push_back(fmt::format("spearLevel {}", v)); }
    void UpdateCoinCardLevel(int v) override { calls.push_back(fmt::format("coinLevel {}", v)); }
    void UpdateCoinKCardLevel(int v) override { calls.push_back(fmt::format("coinKLevel {}", v)); }
    void UpdateShieldCardLevel(int v) override { calls.push_back(fmt::format("shieldLevel {}", v)); }
    void UpdateShieldKCardLevel(int v) override { calls.push_back(fmt::format("shieldKLevel {}", v)); }
    void UpdateTipText(const std::string& tip, PlayUITipType t) override {
        calls.push_back(fmt::format("tip {} {}", tip, Name(t)));
    }
    void ResetPlayUI() override { calls.push_back("resetPlayUI"); }
    Node* ScoreLabel() override { return scoreLabel; }

    void AddTotalScore(int v) override { calls.push_back(fmt::format("total {}", v)); }
    void UpdateHightScore(int v) override { calls.push_back(fmt::format("best {}", v)); }
    void UpdateCardCollect(CardType t, int level) override {
        calls.push_back(fmt::format("collect {}{}", Name(t), level));
    }
    void ShowGameOverUI() override { calls.push_back("gameOver"); }

    void UpdateAchievementData(AchievementType t, int v) override {
        calls.push_back(fmt::format("ach {} {}", Name(t), v));
    }
    void PlayAudio(std::string_view name, bool loop, float volume) override {
        EXPECT_FALSE(loop);
        EXPECT_EQ(volume, 1.0f);
        calls.push_back(fmt::format("sound {}", name));
    }

    // Texts read back as their key in brackets, so a call shows which text the board asked for.
    std::string GetString(std::string_view key) const override { return fmt::format("<{}>", key); }

    Node* scoreLabel = nullptr;

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    // The calls starting with `prefix`, in order.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

class BoardTest : public ::testing::Test {
protected:
    BoardTest() {
        world.SetRandom(random);
        world.Camera().SetScreenSize(750, 1334);
        board = &BuildBoard(world, world.Root());
        board->playUI = &rec;
        board->services.records = &rec;
        board->services.achievements = &rec;
        board->services.sound = &rec;
        board->services.texts = &rec;
        rec.scoreLabel = &world.CreateNode("ScoreText");
        rec.scoreLabel->SetLocalPosition(Vec3{0, 7.6f, 0});
    }

    // Lays a fixed board without a deal: 25 faces row-major such as "Spear3", realList in that order
    // unless `order` gives the row-major index of each card in realList order. The board is Free.
    void Lay(const std::vector<std::string>& faces, std::vector<int> order = {}) {
        if (board->isFirstInit) {
            board->isFirstInit = false;
            board->CreateEmptyCards();
            board->InitEmptyCardsOutsideCard();
        }
        board->ClearRealCard();
        if (order.empty())
            for (int i = 0; i < 25; ++i) order.push_back(i);
        for (int index : order) {
            auto [type, level] = Parse(faces[static_cast<std::size_t>(index)]);
            Node* node = CreateItem(board->realCardPrefab, *board->realCardRoot);
            auto* card = node->GetComponent<RealCard>();
            card->cardType = type;
            card->level = level;
            card->MoveToEmpty(board->emptyList[static_cast<std::size_t>(index)]);
            board->realList.push_back(card);
        }
        world.StepSeconds(0.3);
        board->bState = BoardState::Free;
        rec.calls.clear();
        random.draws.clear();
    }

    static std::pair<CardType, int> Parse(const std::string& face) {
        for (CardType t : {CardType::Coin, CardType::Spear, CardType::Shield}) {
            std::string_view name = Name(t);
            if (face.rfind(name, 0) == 0) return {t, std::stoi(face.substr(name.size()))};
        }
        ADD_FAILURE() << "bad face " << face;
        return {CardType::None, 0};
    }

    EmptyCard* Cell(int row, int column) const { return board->GetEmptyCardByRowColumn(row, column); }
    RealCard* Card(int row, int column) const { return Cell(row, column)->realCard.Get(); }
    std::string Face(int row, int column) const {
        RealCard* c = Card(row, column);
        return c ? fmt::format("{}{}", Name(c->cardType), c->level) : "";
    }

    // Judges a drag of the card on (row, column) in `dir` as the pointer would.
    void Drag(int row, int column, MoveDirection dir) {
        RealCard* card = Card(row, column);
        ASSERT_NE(card, nullptr);
        Vec2 start{100, 100};
        Vec2 delta;
        switch (dir) {
            case MoveDirection::Left: delta = {-20, 0}; break;
            case MoveDirection::Right: delta = {20, 0}; break;
            case MoveDirection::Up: delta = {0, 20}; break;
            case MoveDirection::Down: delta = {0, -20}; break;
        }
        card->OnBeginDrag({0, start, start});
        card->OnDrag({0, start + delta, start});
        card->OnEndDrag({0, start + delta, start});
    }

    // Steps until `done` holds, at most `seconds`.
    template <typename Done>
    void StepUntil(Done done, double seconds) {
        Ticks end = world.Now() + SecondsToTicks(seconds);
        while (!done() && world.Now() < end) world.Step();
        ASSERT_TRUE(done()) << "not reached within " << seconds << " s";
    }

    // Steps until the board is Free with nothing pending, at most `seconds`.
    void SettleFree(double seconds = 10) {
        Ticks end = world.Now() + SecondsToTicks(seconds);
        while (world.Now() < end && !(board->bState == BoardState::Free && !board->HasPendingWork())) world.Step();
        ASSERT_EQ(board->bState, BoardState::Free);
    }

    // Every cell holds exactly one card, linked both ways, and realList holds exactly those cards.
    void ExpectFullAndConsistent() {
        std::vector<RealCard*> onCells;
        for (EmptyCard* cell : board->emptyList) {
            RealCard* card = cell->realCard.Get();
            ASSERT_NE(card, nullptr) << cell->GetNode().Name();
            EXPECT_EQ(card->emptyCard, cell);
            onCells.push_back(card);
        }
        std::vector<RealCard*> listed;
        for (auto& h : board->realList) listed.push_back(h.Get());
        std::sort(onCells.begin(), onCells.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(onCells, listed);
        int live = 0;
        for (auto& child : board->realCardRoot->Children())
            if (!child->IsDestroying() && child->GetComponent<RealCard>()) ++live;
        EXPECT_EQ(live, 25);
    }

    QueueRandom random;
    World world;
    Recorder rec;
    Board* board = nullptr;
};

}  // namespace torvane::testing
