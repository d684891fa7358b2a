// What the board tells the rest of the game, as small interfaces: the play screen's labels and badges,
// the lifetime records, the achievements, the sound and the card pictures. Every operation does
// nothing by default, so a board runs (in tests, in the headless driver) before the screens exist;
// the real screen, records and sound manager implement these and are plugged in by the scene builder.
#pragma once

#include "board/BoardTypes.h"
#include "board/RunState.h"
#include "progress/AchievementType.h"

#include <optional>
#include <string>
#include <string_view>

namespace torvane {

class Node;

// The play screen as the board sees it.
class PlayScreen {
public:
    virtual ~PlayScreen() = default;
    virtual void UpdateScore(int /*score*/) {}
    virtual void UpdateStep(int /*step*/) {}
    virtual void UpdateSpearCardLevel(int /*level*/) {}
    virtual void UpdateCoinCardLevel(int /*level*/) {}
    virtual void UpdateCoinKCardLevel(int /*level*/) {}
    virtual void UpdateShieldCardLevel(int /*level*/) {}
    virtual void UpdateShieldKCardLevel(int /*level*/) {}
    virtual void UpdateTipText(const std::string& /*tip*/, PlayUITipType /*type*/) {}
    virtual void ResetPlayUI() {}
    // The score label's object, where collected coins fly to; nullptr keeps a coin where it was taken.
    virtual Node* ScoreLabel() { return nullptr; }
    // Where coins are drawn while they fly, above everything else on the screen; nullptr draws them
    // inside the score label.
    virtual Node* FlightLayer() { return nullptr; }
};

// The lifetime records and the screens the progress controller holds.
class ProgressRecords {
public:
    virtual ~ProgressRecords() = default;
    virtual void AddTotalScore(int /*points*/) {}
    // The lifetime total, and how many of the next points it has counted already: a resumed run
    // redoes what was lost after its save, and the points of that were counted when first scored.
    virtual int TotalScore() const { return 0; }
    virtual void SetTotalScoreAlreadyCounted(int /*points*/) {}
    virtual void UpdateHightScore(int /*score*/) {}
    virtual void UpdateCardCollect(CardType /*type*/, int /*level*/) {}
    virtual void ShowGameOverUI() {}
};

class AchievementReports {
public:
    virtual ~AchievementReports() = default;
    virtual void UpdateAchievementData(AchievementType /*type*/, int /*value*/) {}
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void PlayAudio(std::string_view /*name*/, bool /*loop*/, float /*volume*/) {}
};

// Card pictures by resource path; an empty path is no picture.
class CardFaces {
public:
    virtual ~CardFaces() = default;
    virtual std::string GetIcon(CardType /*type*/, int /*level*/) { return {}; }
    virtual std::string Background(CardType /*type*/) { return {}; }
};

// The player's texts by key, from the string tables of the chosen language; none by default.
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual std::string GetString(std::string_view /*key*/) const { return {}; }
};

// Where the main board keeps its run between sessions. By default nothing is kept.
class RunKeeper {
  public:
    virtual ~RunKeeper() = default;
    // The run came to rest after its deal, a move or a continue; `run.state` End: it has just ended.
    virtual void RunAtRest(const RunState& /*run*/) {}
    // The run to go on with, if one was saved and can be resumed.
    virtual std::optional<RunState> SavedRun() { return std::nullopt; }
    // A new run begins: the saved one is gone.
    virtual void DropRun() {}
};

// The services every board (the main one and the tutorial's) reports to. Never null: the defaults
// are shared do-nothing instances.
struct BoardServices {
    ProgressRecords* records;
    AchievementReports* achievements;
    SoundPlayer* sound;
    CardFaces* faces;
    TextSource* texts;
    RunKeeper* runs;

    static BoardServices Defaults();
};

}  // namespace torvane
