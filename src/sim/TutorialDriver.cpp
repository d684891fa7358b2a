// torvane-sim tutorial: the first-run tutorial played by pointer events from a MOVES file, one JSON
// line per command once the tutorial is at rest.
#include "board/EmptyCard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "platform/Prefs.h"
#include "platform/RecordingAudio.h"
#include "platform/VideoDecoder.h"
#include "progress/UConst.h"
#include "screens/PauseUI.h"
#include "screens/PlayUI.h"
#include "screens/StartUI.h"
#include "sim/Drivers.h"
#include "sim/MoveLines.h"
#include "sim/ReplayInput.h"
#include "sim/SimGame.h"
#include "tutorial/GuideBoard.h"
#include "tutorial/GuideRealCard.h"
#include "tutorial/GuideUI.h"

#include <fmt/format.h>
#include <optional>
#include <ostream>

namespace torvane {
namespace {

// Game time, counted afresh for each call of Settle; the wall clock plays no part.
constexpr double kRestLimitSeconds = 60;
constexpr double kLongestWaitSeconds = 3600;

// The tutorial's only draw is the sound of a destroyed Shield; a fixed seed keeps the lines stable.
constexpr std::uint64_t kSeed = 1;

// Owns the game and its recorded sounds for one run of the driver. Commands act on it through taps
// and drags at node positions, Settle steps the world until the script waits for the player, and
// Line then reads the state.
class TutorialSession {
  public:
    TutorialSession(const TutorialOptions& options, VideoLibrary& video, const std::string& dataDir) {
        SimSetup setup;
        setup.language = options.language;
        setup.audio = &audio_;
        if (options.intro) setup.intro = &video;
        game_ = std::make_unique<SimGame>(random_, dataDir, setup);
        // Kept so that Line can leave the intro's clip out of the sounds it prints.
        introClip_ = game_->IntroClip().string();
    }

    GuideUI& Guide() { return *game_->Scene().guideUI; }
    SimGame& Game() { return *game_; }

    // At rest in three cases: the screen is hidden, the board is Free and waits for a move, or the
    // start button is up because the script has ended. In every other state a sequence still has
    // to free the board, so printing then would catch it midway.
    bool AtRest() {
        GuideUI& guide = Guide();
        return !guide.IsShow() || guide.guideBoard->bState == BoardState::Free ||
               guide.startGameButton->GetNode().ActiveSelf();
    }
    bool Settle() {
        World& world = game_->GetWorld();
        // The limit is relative to the current time, so a long wait command takes nothing from the
        // 60 seconds of a later command.
        Ticks limit = world.Now() + SecondsToTicks(kRestLimitSeconds);
        while (!AtRest()) {
            // Rest is tested before the limit, so a tutorial that comes to rest on the very last
            // step still counts as settled. If it is at rest on entry, no step is made and the
            // clock stands still.
            if (world.Now() >= limit) return false;
            world.Step();
        }
        return true;
    }
    void Wait(double seconds) { game_->GetWorld().StepSeconds(seconds); }

    // A button that a finger can reach now.
    bool Offered(Button* button) {
        // A null button reads as not offered, so callers may pass one here, but Press dereferences
        // its argument without a test.
        return button && button->GetNode().ActiveInHierarchy() && game_->Reachable(button->GetNode());
    }
    void Press(Button* button) { game_->Tap(button->GetNode()); }

    // The drag starts at the card's own position when the cell holds one, otherwise at the cell's.
    // An empty cell is therefore still dragged on, and the board decides what comes of it.
    void DragOnGuide(const DragCommand& drag) {
        EmptyCard* cell = Guide().guideBoard->GetEmptyCardByRowColumn(drag.row, drag.column);
        GuideRealCard* card = cell ? cell->guideRealCard.Get() : nullptr;
        Vec3 at = card ? card->GetNode().Position() : cell ? cell->GetNode().Position() : Vec3{};
        game_->DragFrom(at, drag.direction);
    }

    // Not a pure read: it advances soundsPrinted_, so calling it twice for one command would leave
    // the second line without the sounds.
    std::string Line(const std::string& cmd) {
        GuideUI& guide = Guide();
        GuideBoard& board = *guide.guideBoard;
        std::string hand = "null";
        if (auto h = guide.Hand())
            hand = fmt::format("[{}, {}, {}, {}]", h->startR, h->startC, h->endR, h->endC);
        std::string cells;
        // The array has 25 entries whatever the board holds: an empty cell, or an index beyond
        // emptyList, gives an empty string. A locked card of level 1 reads as its type name
        // followed by "1L".
        for (std::size_t i = 0; i < 25; ++i) {
            std::string text;
            if (i < board.emptyList.size())
                if (const GuideRealCard* card = board.emptyList[i]->guideRealCard.Get())
                    text =
                        fmt::format("{}{}{}", Name(card->cardType), card->level, card->lockCard ? "L" : "");
            cells += (i ? ", " : "") + JsonString(text);
        }
        std::string sounds;
        const auto& loads = audio_.Loads();
        // Resumes where the previous line stopped: with 3 loads printed and 5 now recorded,
        // entries 3 and 4 are added. The loop's increment also runs on continue, so the skipped
        // intro clip is not met again.
        for (; soundsPrinted_ < loads.size(); ++soundsPrinted_) {
            std::string name = loads[soundsPrinted_];
            if (name == introClip_) continue;  // the opening's sound track, not a sound of the tutorial
            if (name.starts_with("Sound/")) name.erase(0, 6);
            sounds += (sounds.empty() ? "" : ", ") + JsonString(name);
        }
        World& world = game_->GetWorld();
        Prefs& prefs = game_->GetPrefs();
        // "t" counts from the latest showing, so it starts over after "again". The score is the
        // guided board's, while the last two values come from the stored prefs and read 0 until
        // something is saved. Doubled braces print as single ones.
        return fmt::format(
            "{{\"cmd\": {}, \"t\": {:.3f}, \"state\": \"{}\", \"tip\": {}, \"score\": {}, \"stepCount\": {}, "
            "\"hand\": {}, \"skip\": {}, \"start\": {}, \"shown\": {}, \"board\": [{}], \"sounds\": [{}], "
            "\"totalscore\": {}, \"hightscore\": {}}}",
            JsonString(cmd), TicksToSeconds(world.Now() - guide.ShownAt()), Name(board.bState),
            JsonString(guide.TipLine()), board.score, board.stepCount, hand,
            guide.skipButton->GetNode().ActiveSelf(), guide.startGameButton->GetNode().ActiveSelf(),
            guide.IsShow(), cells, sounds, prefs.GetInt(UConst::Key_TotalScore, 0),
            prefs.GetInt(UConst::Key_HightScore, 0));
    }

  private:
    SeededRandom random_{kSeed};
    RecordingAudio audio_;  // no clip loads, so no channel stays busy; every sound asked for is listed
    // Declared after random_ and audio_, which it is built with, so it is destroyed before them.
    std::unique_ptr<SimGame> game_;
    std::size_t soundsPrinted_ = 0;
    std::string introClip_;
};

// Returns nothing for a line that is no valid wait, and RunTutorial then goes on to try it as a
// drag.
std::optional<double> ParseWait(const std::string& line) {
    if (!line.starts_with("wait ")) return std::nullopt;
    // The condition below is written as a negated range so that NaN, which fails both comparisons,
    // is refused too. A value of 3600 passes, 3601 does not.
    double seconds = ParseDraw(Trim(line.substr(5)));
    // An hour of game time is far beyond any step of the tutorial; more would only stall the driver.
    if (!(seconds >= 0 && seconds <= kLongestWaitSeconds)) return std::nullopt;
    return seconds;
}

}  // namespace

// Stops at the first failure and keeps the lines already printed. Returns 0 when all commands ran,
// 2 for an unreadable file or an unknown command, 4 for a command or start the game's state does
// not allow, and 5 when the tutorial does not come to rest.
int RunTutorial(const TutorialOptions& options, VideoLibrary& video, std::ostream& out, std::ostream& err) {
    std::string why;
    std::optional<std::string> movesText = ReadReplayFile(options.movesPath, why);
    if (!movesText) {
        err << "cannot read moves file " << options.movesPath << ": " << why << "\n";
        return 2;
    }
    // Declared before the session so that it outlives the game using its path.
    DataFolder data(options.dataDir);
    TutorialSession session(options, video, data.Path());
    SimGame& game = session.Game();
    GuideUI& guide = session.Guide();
    const GameScene& scene = game.Scene();

    auto settleAndPrint = [&](const std::string& cmd) {
        if (!session.Settle()) {
            err << "the tutorial did not come to rest after: " << cmd << "\n";
            return false;
        }
        out << session.Line(cmd) << "\n";
        // Flushed per command, so a reader on a pipe gets each line before the next command runs.
        out.flush();
        return true;
    };

    // A missing key reads as 0, so a fresh data folder passes.
    if (game.GetPrefs().GetInt(UConst::Key_ShowGuide, 0) > 0) {
        err << "the data folder's player has seen the tutorial: the play button leads to a run\n";
        return 4;
    }
    session.Press(scene.startUI->playBtn);
    if (!guide.IsShow()) {
        err << "the play button did not open the tutorial\n";
        return 4;
    }
    if (!settleAndPrint("show")) return 5;

    for (const auto& [lineNumber, line] : CommandLines(*movesText)) {
        auto refuse = [&](const char* what) {
            err << "line " << lineNumber << ": " << what << "\n";
            return 4;
        };
        if (line == "skip" || line == "start") {
            Button* button = line == "skip" ? guide.skipButton : guide.startGameButton;
            if (!session.Offered(button))
                return refuse(line == "skip" ? "skip is not offered now" : "start is not offered now");
            session.Press(button);
        } else if (line == "again") {
            if (guide.IsShow()) return refuse("the tutorial is on screen");
            // From a run, back to the title menu as a player goes: the pause screen's home button.
            if (!session.Offered(scene.startUI->helpBtn) && scene.playUI->IsShow()) {
                // The result of this walk is not tested here: if the pause screen or its home
                // button does not come up, the second test of the help button below refuses the
                // command.
                session.Press(scene.playUI->menuButton);
                if (session.Offered(scene.pauseUI->homeBtn)) session.Press(scene.pauseUI->homeBtn);
            }
            if (!session.Offered(scene.startUI->helpBtn)) return refuse("the help button is not offered now");
            session.Press(scene.startUI->helpBtn);
        } else if (auto seconds = ParseWait(line)) {
            // Advances the clock even at rest, where Settle alone would not step.
            session.Wait(*seconds);
        } else if (auto drag = ParseDrag(line)) {
            if (!guide.IsShow()) return refuse("the tutorial is hidden");
            // A drag that moves nothing is no error; the printed board and stepCount show whether
            // it took effect.
            session.DragOnGuide(*drag);
        } else {
            err << "line " << lineNumber << ": not a command: " << Excerpt(line) << "\n";
            return 2;
        }
        if (!settleAndPrint(line)) return 5;
    }
    return 0;
}

}  // namespace torvane
