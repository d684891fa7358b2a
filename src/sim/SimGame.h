// The game's board scene without a window, driven the way a player drives it: pointer presses,
// drags and releases in screen pixels, and the two buttons of the game-over screen. Used by the
// headless driver, the end-to-end tests and the benchmarks.
#pragma once

#include "board/BoardPorts.h"
#include "board/BoardTypes.h"
#include "engine/World.h"

#include <memory>
#include <string>

namespace torvane {

class Board;

// The board's numbers and cards at one moment.
struct BoardSnapshot {
    BoardState state = BoardState::Init;
    int score = 0, stepCount = 0, adsCount = 0, newShieldCardMaxLevel = 0;
    bool createMaxLevelShieldCard = false;
    int spearCardCount = 0, coinCardCount = 0, maxSpearLevel = 0, maxCoinLevel = 0, maxShieldLevel = 0;
    int maxKilledShieldLevel = 0, maxKilledCoinLevel = 0;
    std::string cells[25];  // "Spear3", row-major; "" for an empty cell
};

// One line of JSON, as the replay driver prints it.
std::string ToJson(const std::string& cmd, const BoardSnapshot& s);

class SimGame {
public:
    static constexpr float kScreenWidth = 750;
    static constexpr float kScreenHeight = 1334;
    static constexpr float kDragPixels = 30;

    explicit SimGame(RandomSource& random);
    ~SimGame();

    World& GetWorld() { return world_; }
    Board& GetBoard() { return *board_; }

    // Starts a run as showing the play screen does.
    void StartRun();
    // Presses the card on (row, column), drags it kDragPixels in `dir` over three frames, releases.
    void Drag(int row, int column, MoveDirection dir);
    bool GameOverShown() const;
    bool ContinueOffered() const;
    void PressContinue();
    void PressReplay();

    // At rest: Free, or End with the game-over screen shown, and nothing of the run under way.
    bool AtRest() const;
    // Steps frames until at rest; false if that takes longer than `maxSeconds` of game time.
    bool Settle(double maxSeconds = 120);

    BoardSnapshot Snapshot() const;

private:
    class Screens;

    World world_;
    std::unique_ptr<Screens> screens_;
    Board* board_ = nullptr;
};

}  // namespace torvane
