// A run as the player last saw it at rest: what is needed to go on with it exactly as if the game had
// never been closed. Cells are row-major; every cell holds a card at rest.
#pragma once

#include "board/BoardTypes.h"

#include <array>
#include <string>

namespace torvane {

struct SavedCard {
    CardType type = CardType::None;
    int level = 0;
    friend bool operator==(const SavedCard&, const SavedCard&) = default;
};

struct RunState {
    BoardState state = BoardState::Free;  // Free, or End (the game-over screen is shown again)
    std::array<SavedCard, 25> cells{};
    // The cells in the order the board keeps its cards: the continue turns Shields into Coins in
    // that order, so it is part of the run.
    std::array<int, 25> order{};
    int score = 0;
    int stepCount = 0;
    int adsCount = 3;
    int newShieldCardMaxLevel = 4;
    bool createMaxLevelShieldCard = false;
    int spearCardCount = 0;
    int coinCardCount = 0;
    int maxShieldLevel = 0;
    int maxCoinLevel = 0;
    int maxSpearLevel = 0;
    int maxKilledShieldLevel = 0;
    int maxKilledCoinLevel = 0;
    int totalScore = 0;     // the lifetime total score at the save
    std::string generator;  // the random generator's state
    friend bool operator==(const RunState&, const RunState&) = default;
};

}  // namespace torvane
