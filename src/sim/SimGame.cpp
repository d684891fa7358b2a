/*
 * Builds a complete game around a World and moves it on by stepping frames, with no window or wall
 * clock involved. The constructor wires the services into the Shell and steps until the game scene
 * exists, and the other methods work on that scene. Input methods queue pointer events and step
 * the world after each, so one call spans several frames. The usual order is StartRun, Settle,
 * then a drag or tap followed by Settle again, with Snapshot and ToJson turning the resting board
 * into a line of text.
 */
#include "sim/SimGame.h"

#include "app/Shell.h"
#include "board/Board.h"
#include "board/EmptyCard.h"
#include "board/Rules.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/AudioOutput.h"
#include "platform/DeviceSettings.h"
#include "platform/FixedSystemLocale.h"
#include "platform/OpenPrefs.h"
#include "platform/Prefs.h"
#include "platform/SilentAudio.h"
#include "platform/SystemLocale.h"
#include "screens/GameOverUI.h"
#include "screens/PlayUI.h"
#include "screens/StartUI.h"
#include "ui/UIManager.h"

#include <cstdlib>

#include <fmt/format.h>

namespace torvane {

// Asks JudgeRule about each card and its four neighbours, the dragged card first and the target
// second. A neighbour must exist and hold a card, so a drag off the edge or onto an empty cell is
// not listed. The board's state is not consulted. The order is that of emptyList, then left,
// right, up, down, so the same board gives the same list.
std::vector<DragChoice> AllowedMoves(const Board& board) {
    std::vector<DragChoice> moves;
    for (const EmptyCard* cell : board.emptyList) {
        const RealCard* card = cell->realCard.Get();
        if (!card) continue;
        for (MoveDirection d : {MoveDirection::Left, MoveDirection::Right, MoveDirection::Up, MoveDirection::Down}) {
            const EmptyCard* next = board.GetEmptyCardByDirection(cell->row, cell->column, d);
            const RealCard* target = next ? next->realCard.Get() : nullptr;
            if (target && JudgeRule(card->cardType, card->level, target->cardType, target->level) != MoveRule::Refused)
                moves.push_back({cell->row, cell->column, d});
        }
    }
    return moves;
}

Vec2 DragStep(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left: return {-1, 0};
        case MoveDirection::Right: return {1, 0};
        case MoveDirection::Up: return {0, 1};
        case MoveDirection::Down: return {0, -1};
    }
    return {};
}

AssetsLookup LocateAssets(const std::filesystem::path& programFolder) {
    // getenv gives null when the variable is unset, and that null is handed on as it is.
    return FindAssetsFolder(programFolder, std::getenv("TORVANE_ASSETS"), kSettingsFile);
}

std::filesystem::path DefaultAssetsFolder() {
    return LocateAssets().folder;
}

SimGame::SimGame(RandomSource& random, const std::filesystem::path& dataDir, const SimSetup& setup)
    : SimGame(random, OpenPrefs(dataDir), setup) {}

// The shell gets raw pointers to the preferences, audio, locale and device owned here. Those
// members are declared before shell_, and world_ before them all, so the shell is destroyed while
// they still exist. Keep that order when adding a service.
SimGame::SimGame(RandomSource& random, std::unique_ptr<Prefs> prefs, const SimSetup& setup) : prefs_(std::move(prefs)) {
    world_.SetRandom(random);
    world_.Camera().SetScreenSize(kScreenWidth, kScreenHeight);
    // A silent output is made only when the caller gave none. The caller's own is used through its
    // pointer and never owned.
    if (!setup.audio) audio_ = std::make_unique<SilentAudio>();
    locale_ = std::make_unique<FixedSystemLocale>("zh_CN");
    device_ = std::make_unique<HeadlessDevice>();
    ShellSetup shell;
    shell.settings = setup.settings ? *setup.settings : LoadShellSettings(setup.assets / kSettingsFile);
    shell.store = setup.store;
    shell.signingText = setup.signingText;
    shell.device = device_.get();
    shell.video = setup.intro;
    shell.assetsFolder = setup.assets;
    shell.game.prefs = prefs_.get();
    shell.game.audio = setup.audio ? setup.audio : audio_.get();
    shell.game.locale = locale_.get();
    shell.game.assetsFolder = setup.assets.string();
    shell.game.languageOverride = setup.language;
    shell.keepLog = Log::IsEnabled();
    // Must come before the Shell is constructed, or a listener could miss what happens during its
    // start.
    if (setup.beforeLaunch) setup.beforeLaunch(world_);
    shell_ = std::make_unique<Shell>(world_, std::move(shell));
    // The opening scene runs until the game scene has taken over; a clip that cannot play ends at once.
    constexpr double kLongestOpening = 600;
    while (!shell_->Game()) {
        // Giving up here is final, since the lines below need the game scene and no usable SimGame
        // can exist without it.
        if (world_.Time() > kLongestOpening) {
            fmt::print(stderr, "torvane: the game scene did not take over from the opening scene\n");
            std::abort();
        }
        world_.Step();
    }
    scene_ = *shell_->Game();
    if (auto* canvas = Singleton<UIManager>::Instance(world_).rootCanvas.Get()) canvas->layoutEveryFrame = false;
    world_.Step();
}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting them needs the complete types.
SimGame::~SimGame() = default;

std::filesystem::path SimGame::IntroClip() const { return shell_->IntroClip(); }

Board& SimGame::GetBoard() { return *scene_.playUI->board; }

// Calls the screens directly instead of tapping. No frame is stepped here, so the effects that
// need frames appear during the next Settle, Drag or Tap.
void SimGame::StartRun() {
    // A new game begins as from the title menu, with a fresh run and its three continues.
    if (GameOverShown()) scene_.gameOverUI->Hide();
    scene_.playUI->Show();
    scene_.startUI->Hide();
}

void SimGame::Drag(int row, int column, MoveDirection dir) {
    Board& board = GetBoard();
    EmptyCard* cell = board.GetEmptyCardByRowColumn(row, column);
    RealCard* card = cell ? cell->realCard.Get() : nullptr;
    // The card's own position is preferred over its cell's, so a card that is off its cell is
    // still pressed where it is. An empty cell is pressed at its own position, and a cell that
    // does not exist at the world origin. The drag is sent in each case, and the game decides what
    // it means.
    DragFrom(card ? card->GetNode().Position() : cell ? cell->GetNode().Position() : Vec3{}, dir);
}

// The screen point is worked out once, so the path stays straight even if the card follows the
// pointer. The moves land 10, 20 and 30 pixels from the press, and with the press and the release
// the drag takes five frames.
void SimGame::DragFrom(Vec3 at3, MoveDirection dir) {
    Vec2 at = world_.Camera().WorldToScreen(at3);
    Vec2 step = DragStep(dir);
    PointerRouter& input = world_.Input();
    input.PointerDown(0, at);
    world_.Step();
    constexpr int kMoves = 3;
    for (int i = 1; i <= kMoves; ++i) {
        input.PointerMove(0, at + step * (kDragPixels * static_cast<float>(i) / kMoves));
        world_.Step();
    }
    input.PointerUp(0, at + step * kDragPixels);
    world_.Step();
}

Vec2 SimGame::ScreenPointOf(Node& element) {
    Vec3 centre = element.Position();
    // A node's position need not be the middle of its rectangle, so the rectangle's centre is used
    // when there is one.
    if (auto* rect = element.GetComponent<RectTransform>()) centre = rect->WorldCenter();
    return world_.Camera().WorldToScreen(centre);
}

// Presses the point, whatever lies on top of it; check Reachable first when the element may be
// covered or hidden. The release uses the point of the press, even if the element moved in
// between.
void SimGame::Tap(Node& element) {
    Vec2 at = ScreenPointOf(element);
    world_.Input().PointerDown(0, at);
    world_.Step();
    world_.Input().PointerUp(0, at);
    world_.Step();
}

bool SimGame::Reachable(Node& element) {
    Node* hit = world_.Input().Raycast(ScreenPointOf(element));
    // The topmost hit is often a child such as a button's label, which counts as the element
    // itself.
    return hit && (hit == &element || hit->IsDescendantOf(element));
}

bool SimGame::GameOverShown() const { return scene_.gameOverUI->IsShow(); }

bool SimGame::ContinueOffered() const {
    // ActiveSelf tells only the button's own flag, which can be set while the screen around it is
    // hidden, so the screen is tested first.
    return GameOverShown() && scene_.gameOverUI->adsButton->GetNode().ActiveSelf();
}

void SimGame::PressContinue() { Tap(scene_.gameOverUI->adsButton->GetNode()); }
void SimGame::PressReplay() { Tap(scene_.gameOverUI->replayButton->GetNode()); }

bool SimGame::AtRest() const {
    const Board& board = *scene_.playUI->board;
    // End without the game-over screen is not rest, because that screen is still to come.
    bool stateRests = board.bState == BoardState::Free || (board.bState == BoardState::End && GameOverShown());
    return stateRests && !board.HasPendingWork();
}

bool SimGame::Settle(double maxSeconds) {
    Ticks limit = world_.Now() + SecondsToTicks(maxSeconds);
    // Rest is tested before the limit, so a board already at rest costs no frame, and one that
    // comes to rest on the last allowed step still counts. On false the world stays where it got
    // to.
    while (!AtRest()) {
        if (world_.Now() >= limit) return false;
        world_.Step();
    }
    return true;
}

BoardSnapshot SimGame::Snapshot() const {
    const Board& b = *scene_.playUI->board;
    BoardSnapshot s;
    s.state = b.bState;
    s.score = b.score;
    s.stepCount = b.stepCount;
    s.adsCount = b.adsCount;
    s.newShieldCardMaxLevel = b.newShieldCardMaxLevel;
    s.createMaxLevelShieldCard = b.CreateMaxLevelShieldCard;
    s.spearCardCount = b.spearCardCount;
    s.coinCardCount = b.coinCardCount;
    s.maxSpearLevel = b.maxSpearLevel;
    s.maxCoinLevel = b.maxCoinLevel;
    s.maxShieldLevel = b.maxShieldLevel;
    s.maxKilledShieldLevel = b.maxKilledShieldLevel;
    s.maxKilledCoinLevel = b.maxKilledCoinLevel;
    // Bounded by both the list and the 25 cells of the snapshot; cells without a card keep their
    // empty string.
    for (std::size_t i = 0; i < b.emptyList.size() && i < 25; ++i) {
        if (const RealCard* card = b.emptyList[i]->realCard.Get())
            s.cells[i] = fmt::format("{}{}", Name(card->cardType), card->level);
    }
    return s;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += fmt::format("\\u{:04x}", c);
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// The doubled braces in the format are literal ones. cmd and the cells go through JsonString,
// while the state's name is put between quotes as it is.
std::string ToJson(const std::string& cmd, const BoardSnapshot& s) {
    std::string cells;
    for (int i = 0; i < 25; ++i) cells += (i ? ", " : "") + JsonString(s.cells[i]);
    return fmt::format(
        "{{\"cmd\": {}, \"state\": \"{}\", \"score\": {}, \"stepCount\": {}, \"adsCount\": {}, "
        "\"newShieldCardMaxLevel\": {}, \"createMaxLevelShieldCard\": {}, \"spearCardCount\": {}, "
        "\"coinCardCount\": {}, \"maxSpearLevel\": {}, \"maxCoinLevel\": {}, \"maxShieldLevel\": {}, "
        "\"maxKilledShieldLevel\": {}, \"maxKilledCoinLevel\": {}, \"board\": [{}]}}",
        JsonString(cmd), Name(s.state), s.score, s.stepCount, s.adsCount, s.newShieldCardMaxLevel,
        s.createMaxLevelShieldCard ? "true" : "false", s.spearCardCount, s.coinCardCount, s.maxSpearLevel,
        s.maxCoinLevel, s.maxShieldLevel, s.maxKilledShieldLevel, s.maxKilledCoinLevel, cells);
}

}  // namespace torvane
