// The whole game without a window: the opening scene (its intro played or skipped) hands over to the
// game scene, which is then driven the way a player drives it: pointer presses, drags
// and releases in screen pixels on the cards and the buttons. A run starts as the start screen's play
// button starts one once the tutorial has been seen. Records, collection and achievements are
// written to the data folder's preferences store exactly as the game writes them. Used by the
// headless driver, the end-to-end tests and the benchmarks.
#pragma once

#include "app/GameScene.h"
#include "app/ShellSettings.h"
#include "board/BoardTypes.h"
#include "engine/Vector.h"
#include "engine/World.h"
#include "platform/AssetsFolder.h"
#include "store/StoreServices.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace torvane {

class AudioOutput;
class Board;
class HeadlessDevice;
class Prefs;
class Shell;
class SystemLocale;
class VideoLibrary;

// The board's numbers and cards at one moment.
struct BoardSnapshot {
    BoardState state = BoardState::Init;
    int score = 0, stepCount = 0, adsCount = 0, newShieldCardMaxLevel = 0;
    bool createMaxLevelShieldCard = false;
    int spearCardCount = 0, coinCardCount = 0, maxSpearLevel = 0, maxCoinLevel = 0, maxShieldLevel = 0;
    int maxKilledShieldLevel = 0, maxKilledCoinLevel = 0;
    std::string cells[25];  // "Spear3", row-major; "" for an empty cell
};

// `text` as a JSON string, quotes included.
std::string JsonString(const std::string& text);

// One line of JSON, as the replay driver prints it.
std::string ToJson(const std::string& cmd, const BoardSnapshot& s);

// A drag the rules allow on the board as it lies.
struct DragChoice {
    int row, column;
    MoveDirection direction;
};
std::vector<DragChoice> AllowedMoves(const Board& board);
// One screen pixel in the direction of a drag (screen y grows upward).
Vec2 DragStep(MoveDirection direction);

// The game's data folder as a program in `programFolder` finds it (platform/AssetsFolder.h), with
// $TORVANE_ASSETS as the override.
AssetsLookup LocateAssets(const std::filesystem::path& programFolder = ExecutableFolder());
// The folder LocateAssets finds for this program; empty when there is none (the drivers and the game
// report that before they build anything).
std::filesystem::path DefaultAssetsFolder();

// What a headless game is built from besides its generator and its records.
struct SimSetup {
    std::filesystem::path assets = DefaultAssetsFolder();
    std::string language;  // a string table's name; empty: Simplified Chinese, as on the phones it ships to
    VideoLibrary* intro = nullptr;  // decodes the intro clip; nullptr skips it (it counts as ended at once)
    AudioOutput* audio = nullptr;  // not owned, must outlive the game; nullptr: silent
    std::optional<ShellSettings> settings;  // nullopt: the assets' settings file
    // The store logic's services and secret; without them the game goes on without the update check.
    StoreServices store;
    std::optional<std::string> signingText;
    // Called with the world before the shell starts, so a listener hears even the first frame.
    std::function<void(World&)> beforeLaunch;
};

class SimGame {
public:
    static constexpr float kScreenWidth = 750;
    static constexpr float kScreenHeight = 1334;
    static constexpr float kDragPixels = 30;

    // `dataDir` holds prefs.sqlite; it is created when missing.
    SimGame(RandomSource& random, const std::filesystem::path& dataDir, const SimSetup& setup = {});
    // The records kept in the given store.
    SimGame(RandomSource& random, std::unique_ptr<Prefs> prefs, const SimSetup& setup = {});
    ~SimGame();

    World& GetWorld() { return world_; }
    Board& GetBoard();
    const GameScene& Scene() const { return scene_; }
    // The intro clip the opening scene played (or skipped).
    std::filesystem::path IntroClip() const;

    // Starts a run as the start screen's play button does once the tutorial has been seen.
    void StartRun();
    // Presses the card on (row, column), drags it kDragPixels in `dir` over three frames, releases.
    void Drag(int row, int column, MoveDirection dir);
    // The same drag pressed at the world point `at`.
    void DragFrom(Vec3 at, MoveDirection dir);
    // Presses and releases on the middle of a UI element.
    void Tap(Node& element);
    // True when a finger on the middle of `element` would touch it (or a part of it).
    bool Reachable(Node& element);
    Prefs& GetPrefs() { return *prefs_; }
    bool GameOverShown() const;
    bool ContinueOffered() const;
    // Taps the game-over screen's continue and replay buttons.
    void PressContinue();
    void PressReplay();

    // At rest: Free, or End with the game-over screen shown, and nothing of the run under way.
    bool AtRest() const;
    // Steps frames until at rest; false if that takes longer than `maxSeconds` of game time.
    bool Settle(double maxSeconds = 120);

    BoardSnapshot Snapshot() const;

private:
    Vec2 ScreenPointOf(Node& element);

    World world_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<SystemLocale> locale_;
    std::unique_ptr<HeadlessDevice> device_;
    std::unique_ptr<Shell> shell_;
    GameScene scene_;
};

}  // namespace torvane
