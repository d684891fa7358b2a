// The player's progress and the game scene's screens. Keeps the lifetime records (best and total
// score, longest run, highest levels per kind) and the collection of seen card faces, writing each
// change to the preferences store at once; holds the references through which every other part of
// the game reaches the screens. When it first becomes active it loads everything, shows the start
// screen and starts the music.
#pragma once

#include "board/BoardPorts.h"
#include "engine/Component.h"
#include "progress/CardCollect.h"

#include <vector>

namespace torvane {

class AchievementCtrl;
class BasePanelUI;
class GameOverUI;
class PauseUI;
class PlayUI;
class Prefs;
class StartUI;

class GameCtrl : public Component, public ProgressRecords {
public:
    StartUI* startUI = nullptr;
    PlayUI* playUI = nullptr;
    BasePanelUI* recordUI = nullptr;
    BasePanelUI* leaderboardUI = nullptr;
    PauseUI* pauseUI = nullptr;
    GameOverUI* gameOverUI = nullptr;
    BasePanelUI* achievementUI = nullptr;
    BasePanelUI* cardCollectUI = nullptr;
    BasePanelUI* aboutUI = nullptr;
    BasePanelUI* guideUI = nullptr;

    std::vector<CardCollect> cardCollectList;
    int maxCollectSpearLevel = 0;
    int maxCollectCoinLevel = 0;
    int maxCollectShieldLevel = 0;
    int totalScore = 0;
    int maxKShieldCardLevel = 0;
    int hightScore = 0;
    int maxStepCount = 0;
    int maxSpearLevel = 0;
    int maxCoinLevel = 0;
    int maxKCoinLevel = 0;
    int maxShieldLevel = 0;

    // The store the records live in and the achievements they report to; set before activation.
    void Configure(Prefs& prefs, AchievementCtrl& achievements, SoundPlayer& sound);

    void InitPlayerData();
    void InitCardCollect();
    void UpdateCardCollect(CardType ct, int level) override;
    void AddTotalScore(int score) override;
    int TotalScore() const override { return totalScore; }
    void SetTotalScoreAlreadyCounted(int points) override { alreadyCounted_ = points; }
    void UpdateHightScore(int score) override;
    bool UpdateHightKShieldLevel(int level);
    void UpdateMaxShieldLevel(int level);
    void UpdateMaxStepCount(int stepCount);
    void UpdateMaxSpearLevel(int level);
    void UpdateMaxCoinLevel(int level);
    void UpdateMaxKCoinLevel(int level);
    void ShowUI();
    void ShowGameOverUI() override;

    int MaxKShieldCardLevel() const { return maxKShieldCardLevel; }
    int HightScore() const { return hightScore; }
    int MaxStepCount() const { return maxStepCount; }
    int MaxSpearLevel() const { return maxSpearLevel; }
    int MaxCoinLevel() const { return maxCoinLevel; }
    int MaxKCoinLevel() const { return maxKCoinLevel; }
    int MaxShieldLevel() const { return maxShieldLevel; }

protected:
    void OnEnable() override;

private:
    bool RaiseRecord(int& field, int value, std::string_view key);

    Prefs* prefs_ = nullptr;
    AchievementCtrl* achievements_ = nullptr;
    SoundPlayer* sound_ = nullptr;
    bool started_ = false;
    int alreadyCounted_ = 0;
};

}  // namespace torvane
