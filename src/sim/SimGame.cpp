#include "sim/SimGame.h"

#include "board/Board.h"
#include "board/BoardScene.h"
#include "board/EmptyCard.h"

#include <fmt/format.h>

namespace torvane {

// Stand-ins for the game-over screen and the play screen's score label: the screen is "shown" when
// the board asks for it, and its two buttons start the continue and the replay on its own object.
class SimGame::Screens : public ProgressRecords, public PlayScreen {
public:
    explicit Screens(World& world)
        : scoreLabel(world.CreateNode("ScoreText")), gameOverNode(world.CreateNode("GameOverUI")) {
        scoreLabel.SetLocalPosition(Vec3{0, 7.6f, 0});  // world units: near the top of the screen
    }

    void ShowGameOverUI() override { gameOverShown = true; }
    Node* ScoreLabel() override { return &scoreLabel; }

    Node& scoreLabel;
    Node& gameOverNode;
    bool gameOverShown = false;
};

SimGame::SimGame(RandomSource& random) {
    world_.SetRandom(random);
    world_.Camera().SetScreenSize(kScreenWidth, kScreenHeight);
    screens_ = std::make_unique<Screens>(world_);
    // The board lives in a canvas 750 units wide that spans the camera's 18 world units of height.
    Node& canvas = world_.CreateNode("Canvas");
    float unitsPerCanvasUnit = 2 * world_.Camera().orthographicSize / kScreenHeight;
    canvas.SetLocalScale(Vec3{unitsPerCanvasUnit, unitsPerCanvasUnit, unitsPerCanvasUnit});
    board_ = &BuildBoard(world_, canvas);
    board_->services.records = screens_.get();
    board_->playUI = screens_.get();
}

SimGame::~SimGame() = default;

void SimGame::StartRun() {
    screens_->gameOverShown = false;
    board_->InitBoard();
}

void SimGame::Drag(int row, int column, MoveDirection dir) {
    EmptyCard* cell = board_->GetEmptyCardByRowColumn(row, column);
    RealCard* card = cell ? cell->realCard.Get() : nullptr;
    Vec2 at = world_.Camera().WorldToScreen(card ? card->GetNode().Position() : cell ? cell->GetNode().Position() : Vec3{});
    Vec2 step;
    switch (dir) {
        case MoveDirection::Left: step = {-1, 0}; break;
        case MoveDirection::Right: step = {1, 0}; break;
        case MoveDirection::Up: step = {0, 1}; break;  // screen y grows upward
        case MoveDirection::Down: step = {0, -1}; break;
    }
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

bool SimGame::GameOverShown() const { return screens_->gameOverShown; }
bool SimGame::ContinueOffered() const { return screens_->gameOverShown && board_->adsCount > 0; }

void SimGame::PressContinue() {
    screens_->gameOverShown = false;
    board_->StartShieldToCoin(screens_->gameOverNode);
}

void SimGame::PressReplay() {
    board_->StartReplay(screens_->gameOverNode);
    screens_->gameOverShown = false;
}

bool SimGame::AtRest() const {
    bool stateRests = board_->bState == BoardState::Free || (board_->bState == BoardState::End && GameOverShown());
    return stateRests && !board_->HasPendingWork();
}

bool SimGame::Settle(double maxSeconds) {
    Ticks limit = world_.Now() + SecondsToTicks(maxSeconds);
    while (!AtRest()) {
        if (world_.Now() >= limit) return false;
        world_.Step();
    }
    return true;
}

BoardSnapshot SimGame::Snapshot() const {
    const Board& b = *board_;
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
    for (std::size_t i = 0; i < b.emptyList.size() && i < 25; ++i) {
        if (const RealCard* card = b.emptyList[i]->realCard.Get())
            s.cells[i] = fmt::format("{}{}", Name(card->cardType), card->level);
    }
    return s;
}

namespace {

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

}  // namespace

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
