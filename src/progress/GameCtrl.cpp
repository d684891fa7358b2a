/*
 * Loads the player's records into memory on first activation, then keeps the fields and the store
 * in step as the game reports new values. Configure must run before activation, since a missing
 * store leaves the records at zero and later changes unsaved. Most reports pass through one "is it
 * higher" test, while the lifetime total is added up and handed on to the achievements. Screens
 * are optional throughout: a null one is skipped.
 */
#include "progress/GameCtrl.h"

#include "platform/Prefs.h"
#include "progress/AchievementCtrl.h"
#include "progress/UConst.h"
#include "screens/GameOverUI.h"
#include "screens/PlayUI.h"
#include "screens/StartUI.h"
#include "services/FormatComposite.h"
#include "services/SoundType.h"

#include <algorithm>
#include <climits>

namespace torvane {
namespace {

std::string CollectKey(CardType ct, int level) {
    return FormatComposite(UConst::Key_CardCollect, {Name(ct), std::to_string(level)});
}

// A lifetime of points stops at the largest total instead of wrapping to a negative one.
int SaturatingAdd(int total, int points) {
    // The sum is formed in 64 bits because an int overflow would be undefined before the clamp
    // could act.
    long long sum = static_cast<long long>(total) + points;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

void GameCtrl::Configure(Prefs& prefs, AchievementCtrl& achievements, SoundPlayer& sound) {
    prefs_ = &prefs;
    achievements_ = &achievements;
    sound_ = &sound;
}

void GameCtrl::OnEnable() {
    // Loading happens on the first activation only. InitCardCollect appends without clearing, so a
    // second pass would double the collection, and the music would be started again.
    if (started_) return;
    started_ = true;
    InitPlayerData();
    ShowUI();
    if (sound_) sound_->PlayAudio(Name(SoundType::Bgm1), true, 0.5f);
}

void GameCtrl::InitPlayerData() {
    if (achievements_) achievements_->Init();
    InitCardCollect();
    if (prefs_) {
        hightScore = prefs_->GetInt(UConst::Key_HightScore, 0);
        totalScore = prefs_->GetInt(UConst::Key_TotalScore, 0);
        maxKShieldCardLevel = prefs_->GetInt(UConst::Key_HightKShieldLevel, 0);
        maxStepCount = prefs_->GetInt(UConst::Key_MaxStepCount, 0);
        maxShieldLevel = prefs_->GetInt(UConst::Key_MaxShieldLevel, 0);
        maxSpearLevel = prefs_->GetInt(UConst::Key_MaxSpearLevel, 0);
        maxCoinLevel = prefs_->GetInt(UConst::Key_MaxCoinLevel, 0);
        maxKCoinLevel = prefs_->GetInt(UConst::Key_MaxKCoinLevel, 0);
    }
    if (playUI) playUI->UpdateHightScore(hightScore);
}

void GameCtrl::InitCardCollect() {
    for (CardType ct : {CardType::Spear, CardType::Coin, CardType::Shield}) {
        // The reference selects which of the three maxima this kind updates. They describe what
        // was stored at load time; UpdateCardCollect does not move them.
        int& maxCollected = ct == CardType::Spear ? maxCollectSpearLevel
                            : ct == CardType::Coin ? maxCollectCoinLevel
                                                   : maxCollectShieldLevel;
        for (int level = 1; level <= 9; ++level) {
            bool collected = prefs_ && prefs_->GetInt(CollectKey(ct, level), 0) > 0;
            if (collected && level > maxCollected) maxCollected = level;
            cardCollectList.push_back(CardCollect{ct, level, collected});
        }
    }
}

// Every face not yet collected is recorded, whatever higher faces of its kind were collected in
// earlier starts: a face seen for the first time always enters the collection.
void GameCtrl::UpdateCardCollect(CardType ct, int level) {
    for (CardCollect& entry : cardCollectList) {
        if (entry.ct != ct || entry.cardLevel != level || entry.isCollect) continue;
        entry.isCollect = true;
        if (prefs_) prefs_->RaiseInt(CollectKey(ct, level), 1);
    }
}

void GameCtrl::AddTotalScore(int score) {
    // Points already in the lifetime total are used up before new ones are added. With 30 already
    // counted, a score of 20 adds nothing and leaves 10 to skip; a following score of 50 then adds
    // 40. The inner max keeps the upper bound at zero or more, as std::clamp requires, so a
    // negative score uses up none of the allowance.
    int counted = std::clamp(alreadyCounted_, 0, std::max(score, 0));
    alreadyCounted_ -= counted;
    score -= counted;
    if (score == 0) return;
    totalScore = SaturatingAdd(totalScore, score);
    if (prefs_) prefs_->RaiseInt(UConst::Key_TotalScore, totalScore);
    if (achievements_) {
        // All three thresholds get the new total, since one large score can pass several at once;
        // those already complete are turned away by AchievementCtrl.
        for (AchievementType at : {AchievementType::TotalScore1, AchievementType::TotalScore2, AchievementType::TotalScore3})
            achievements_->UpdateAchievementData(at, totalScore);
    }
}

void GameCtrl::UpdateHightScore(int score) {
    // Equalling the record changes nothing. This does not go through RaiseRecord alone because the
    // play screen must also show the new value.
    if (score <= hightScore) return;
    hightScore = score;
    if (prefs_) prefs_->RaiseInt(UConst::Key_HightScore, hightScore);
    if (playUI) playUI->UpdateHightScore(hightScore);
}

// Field and store change only when the value is strictly higher, and the result says whether that
// happened. UpdateHightKShieldLevel passes this on to its caller; the other level and step updates
// discard it.
bool GameCtrl::RaiseRecord(int& field, int value, std::string_view key) {
    if (field >= value) return false;
    field = value;
    if (prefs_) prefs_->RaiseInt(key, field);
    return true;
}

bool GameCtrl::UpdateHightKShieldLevel(int level) {
    return RaiseRecord(maxKShieldCardLevel, level, UConst::Key_HightKShieldLevel);
}
void GameCtrl::UpdateMaxShieldLevel(int level) { RaiseRecord(maxShieldLevel, level, UConst::Key_MaxShieldLevel); }
void GameCtrl::UpdateMaxStepCount(int stepCount) { RaiseRecord(maxStepCount, stepCount, UConst::Key_MaxStepCount); }
void GameCtrl::UpdateMaxSpearLevel(int level) { RaiseRecord(maxSpearLevel, level, UConst::Key_MaxSpearLevel); }
void GameCtrl::UpdateMaxCoinLevel(int level) { RaiseRecord(maxCoinLevel, level, UConst::Key_MaxCoinLevel); }
void GameCtrl::UpdateMaxKCoinLevel(int level) { RaiseRecord(maxKCoinLevel, level, UConst::Key_MaxKCoinLevel); }

void GameCtrl::ShowUI() {
    if (startUI) startUI->Show();
}

void GameCtrl::ShowGameOverUI() {
    if (gameOverUI) gameOverUI->Show();
}

}  // namespace torvane
