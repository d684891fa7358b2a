/*
 * Measures balance and speed by playing whole runs with random moves. Each run starts with
 * StartRun, then alternates one input with Settle until the game-over screen offers no continue;
 * its board numbers then join the totals for the summary. The game and the move policy have
 * separate generators, so the game's draws do not shift the policy's sequence.
 */
#include "board/Board.h"
#include "platform/MemoryPrefs.h"
#include "platform/VideoDecoder.h"
#include "sim/Drivers.h"
#include "sim/SimGame.h"

#include <memory>

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <ostream>
#include <random>

namespace torvane {
int RunPlay(const PlayOptions& options, VideoLibrary& video, std::ostream& out, std::ostream& err) {
    SeededRandom random(options.seed);
    // XOR with a nonzero constant gives the policy a seed that differs from the game's, while one
    // --seed still fixes both.
    std::mt19937_64 policy(options.seed ^ 0x9e3779b97f4a7c15ull);
    // Balance runs keep the records in memory unless asked to write them to a folder.
    SimSetup setup;
    setup.language = options.language;
    if (options.intro) setup.intro = &video;
    auto made = options.dataDir.empty() ? std::make_unique<SimGame>(random, std::make_unique<MemoryPrefs>(), setup)
                                        : std::make_unique<SimGame>(random, options.dataDir, setup);
    SimGame& game = *made;

    long long totalMoves = 0, totalScore = 0, totalSteps = 0;
    int bestScore = 0, highestShield = 0;
    auto started = std::chrono::steady_clock::now();

    for (int g = 0; g < options.games; ++g) {
        game.StartRun();
        if (!game.Settle()) {
            err << "game " << g + 1 << ": the deal did not come to rest\n";
            return 5;
        }
        for (;;) {
            Board& board = game.GetBoard();
            if (game.GameOverShown()) {
                // An offered continue is always taken, so score and steps cover the run with its
                // continues.
                if (!game.ContinueOffered()) break;
                game.PressContinue();
            } else {
                auto moves = AllowedMoves(board);
                if (moves.empty()) {
                    err << "game " << g + 1 << ": the board is free but no move is allowed\n";
                    return 5;
                }
                // Both bounds are inclusive: 8 moves give an index from 0 to 7. An empty list must
                // be ruled out first, since size() - 1 would wrap around.
                const DragChoice& c = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(policy)];
                game.Drag(c.row, c.column, c.direction);
                ++totalMoves;
            }
            if (!game.Settle()) {
                err << "game " << g + 1 << ": the game did not come to rest\n";
                return 5;
            }
        }
        const Board& board = game.GetBoard();
        totalScore += board.score;
        totalSteps += board.stepCount;
        bestScore = std::max(bestScore, board.score);
        highestShield = std::max(highestShield, board.maxShieldLevel);
    }

    // The clock started after the game was built, so loading is not counted.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // With `--games 0` the totals are 0, and dividing by 1 prints means of 0.0.
    int games = std::max(1, options.games);
    out << fmt::format("games: {}\n", options.games);
    out << fmt::format("moves: {}\n", totalMoves);
    out << fmt::format("mean score: {:.1f}\n", static_cast<double>(totalScore) / games);
    out << fmt::format("best score: {}\n", bestScore);
    out << fmt::format("mean steps: {:.1f}\n", static_cast<double>(totalSteps) / games);
    out << fmt::format("highest shield level: {}\n", highestShield);
    out << fmt::format("games per second: {:.1f}\n", seconds > 0 ? options.games / seconds : 0.0);
    out << fmt::format("moves per second: {:.0f}\n", seconds > 0 ? totalMoves / seconds : 0.0);
    return 0;
}

}  // namespace torvane
