// Frame costs of the board scene, headless: at rest, with every card's tween running, during real
// moves, and the end-of-run search on a full board.
#include "board/Board.h"
#include "board/EmptyCard.h"
#include "board/Rules.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "ui/UIManager.h"
#include "platform/OpenPrefs.h"
#include "platform/Prefs.h"
#include "sim/AutoPlayer.h"
#include "sim/Drivers.h"
#include "sim/SimGame.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace torvane {
namespace {

// A headless game on a fresh data folder, its run dealt and at rest.
struct DealtGame {
    explicit DealtGame(std::uint64_t seed) : random(seed) {
        game.StartRun();
        game.Settle();
    }
    SeededRandom random;
    DataFolder data{""};
    SimGame game{random, data.Path()};
    World& world = game.GetWorld();
    Board& board = game.GetBoard();
};

void BM_FrameAtRest(benchmark::State& state) {
    DealtGame dealt(1);
    for (auto _ : state) dealt.world.Step();
}
BENCHMARK(BM_FrameAtRest);

// All 25 cards sliding at once, restarted as soon as they land: a full board with its tweens running.
// With range(0) set, the UI is laid out every frame as on a screen; the headless game skips that.
void BM_FrameFullBoardTweening(benchmark::State& state) {
    DealtGame dealt(1);
    World& world = dealt.world;
    if (state.range(0)) Singleton<UIManager>::Instance(world).rootCanvas->layoutEveryFrame = true;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 7 == 0) {
            for (EmptyCard* cell : dealt.board.emptyList) {
                Node& card = cell->realCard->GetNode();
                Vec3 home = cell->GetNode().Position();
                Vec3 away = home + Vec3{frame % 2 ? 0.5f : -0.5f, 0, 0};
                world.Tweens().Move(card, card.Position() == home ? away : home, 0.2);
            }
        }
        world.Step();
    }
}
BENCHMARK(BM_FrameFullBoardTweening)->ArgName("layoutEveryFrame")->Arg(0)->Arg(1);

// Frames of real moves, pointer events included: the next move starts as soon as the board rests.
void BM_FrameDuringMoves(benchmark::State& state) {
    SeededRandom random(3);
    DataFolder data("");
    SimGame game(random, data.Path());
    World& world = game.GetWorld();
    AutoPlayer player(world, game.Scene(), 5);
    for (auto _ : state) {
        player.Tick();
        world.Step();
    }
}
BENCHMARK(BM_FrameDuringMoves);

// The search over a full board where nothing pairs: every card and every neighbour is looked at.
void BM_CheckGameOverFullBoard(benchmark::State& state) {
    DealtGame dealt(1);
    Board& board = dealt.board;
    for (std::size_t i = 0; i < board.emptyList.size(); ++i) {
        RealCard* card = board.emptyList[i]->realCard.Get();
        card->cardType = CardType::Coin;
        card->level = static_cast<int>((i / 5 + i % 5) % 2) + 1;
    }
    bool over = false;
    for (auto _ : state) {
        over = board.CheckGameOver();
        benchmark::DoNotOptimize(over);
    }
    if (!over) state.SkipWithError("the board was expected to have no move");
}
BENCHMARK(BM_CheckGameOverFullBoard);

// One whole move as the player makes it: the drag through the screens, the rules, the reports to
// the screen, the records and the achievements, their writes to the SQLite store, the frames until
// the board rests again, and the save of the run at rest. A run that ends is started again (not timed).
void BM_FullMoveWithRecords(benchmark::State& state) {
    DealtGame dealt(9);
    SimGame& game = dealt.game;
    Board& board = dealt.board;
    std::mt19937 policy(4);
    for (auto _ : state) {
        if (board.bState != BoardState::Free) {
            state.PauseTiming();
            game.StartRun();
            game.Settle();
            state.ResumeTiming();
        }
        auto moves = AllowedMoves(board);
        DragChoice c = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(policy)];
        game.Drag(c.row, c.column, c.direction);
        game.Settle();
    }
}
BENCHMARK(BM_FullMoveWithRecords)->Unit(benchmark::kMicrosecond);

// The save of a run at rest alone: its state taken from the board, encoded, written in one
// transaction to the SQLite store.
void BM_SaveRunAtRest(benchmark::State& state) {
    DealtGame dealt(9);
    Board& board = dealt.board;
    for (auto _ : state) board.services.runs->RunAtRest(board.CaptureRun());
}
BENCHMARK(BM_SaveRunAtRest)->Unit(benchmark::kMicrosecond);

// One record written at once, in its own transaction, as every record change is.
void BM_PrefsWrite(benchmark::State& state) {
    DataFolder data("");
    auto prefs = OpenPrefs(data.Path());
    int value = 0;
    for (auto _ : state) prefs->SetInt("maxstepcount", ++value);
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane

BENCHMARK_MAIN();
