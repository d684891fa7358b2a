// The main board: 25 cells, the cards on them and the run they belong to. It deals a run, lets new
// cards enter after each move, keeps the run's score and statistics (reporting each change to the
// play screen, the records and the achievements), searches for a move after each one, ends the run
// when none is left, and carries out the continue (Shields turned into Coins) and the replay.
//
// Sequences that change the run (the deal, a move's entry, the continue, the gathering and the
// replay) are tracked, so that a new run started in the middle of any of them stops them first.
// Leaving a run, by a new one or by putting the board away with its screen, also lands the coins
// still in flight (they score for the run that collected them) and drops its game-over screen.
#pragma once

#include "board/CardGrid.h"
#include "board/RealCard.h"
#include "engine/Handle.h"
#include "engine/Sequence.h"

#include <string_view>
#include <vector>

namespace torvane {

class Board : public CardGrid {
public:
    // The string-table key of the tip shown when a run ends for want of a move.
    static constexpr std::string_view kNoMovesLeftTip = "Tip_NoMovesLeft";

    int adsCount = 3;
    PlayScreen* playUI;
    int newShieldCardMaxLevel = 4;
    bool CreateMaxLevelShieldCard = false;
    std::vector<Handle<RealCard>> realList;
    std::vector<Handle<RealCard>> tempRealList;
    bool isFirstInit = true;

    int score = 0;
    int spearCardCount = 0;
    int coinCardCount = 0;
    int maxShieldLevel = 0;
    int maxCoinLevel = 0;
    int maxSpearLevel = 0;
    int maxKilledShieldLevel = 0;
    int maxKilledCoinLevel = 0;
    int stepCount = 0;

    Board();

    // Starting a run and dealing
    void InitBoard();
    void RemoveRealCard(RealCard* rc);
    void ClearRealCard();
    void CreateTempRealCards();
    void RandomRealCard();
    Sequence InitRealCardPos();
    void ResetPlayerData();

    // Entering cards and Shield escalation
    Sequence CreateNewCard(MoveDirection md);
    int GetRandomShieldLevel();
    void AddCardCount(CardType ct);
    void UpdateNewShieldCardMaxLevel(int spearCount);

    // Score, statistics, end of run
    CardBase* CardLyingOn(const EmptyCard& cell) const override;
    void AddScore(int coinLevel) override;
    void AddStep();
    void UpdateMaxSpearLevel(int level) override;
    void UpdateMaxCoinLevel(int level) override;
    void UpdateMaxKCoinLevel(int level) override;
    void UpdateMaxShieldLevel(int level);
    void UpdateMaxKShieldLevel(int level) override;
    bool CheckGameOver() const;
    void ShowGameOverUI();

    // Continue and replay; the screens start these on their own objects through the Start... calls.
    Sequence ShieldToCoin();
    Sequence RecoveryCard();
    Sequence Replay();
    void StartShieldToCoin(Node& runner);
    void StartReplay(Node& runner);

    // Runs `sequence` on `runner` as part of the current run.
    void StartRunSequence(Node& runner, Sequence sequence);
    // True while anything of the run is still under way: a sequence, a delayed call, a card's tween
    // or a coin in flight.
    bool HasPendingWork() const;

    Node* ScoreLabel() const override { return playUI->ScoreLabel(); }
    Node* FlightLayer() const override { return playUI->FlightLayer(); }

protected:
    void InitCell(EmptyCard& cell, int row, int column) override;
    // The play screen was hidden: its run can never go on (showing it again deals a new one).
    void OnDisable() override;

private:
    RealCard* CreateCard();
    void FreeAndCheckGameOver();
    void StopRunWork();
    void RaiseMaximum(int& field, int level, void (PlayScreen::*report)(int), AchievementType firstAchievement);
    void ReportAchievements(AchievementType first, int count, int value);

    std::vector<SequenceId> runSequences_;
};

}  // namespace torvane
