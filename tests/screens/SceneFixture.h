// The whole game scene on a 750 x 1334 phone screen, with records in memory, a recording audio
// device and the Simplified Chinese texts (unless a test names another table), driven the way a
// player drives it: a finger presses and releases on a button's screen position, or drags a card.
// Time passes only by stepping the world (and the audio device with it), one 1/30 s frame at a time.
#pragma once

#include "app/GameScene.h"
#include "board/Board.h"
#include "board/EmptyCard.h"
#include "board/RealCard.h"
#include "board/Rules.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/FixedSystemLocale.h"
#include "platform/MemoryPrefs.h"
#include "platform/RecordingAudio.h"
#include "platform/RecordingBrowser.h"
#include "progress/GameCtrl.h"
#include "screens/GameOverUI.h"
#include "screens/PauseUI.h"
#include "screens/PlayUI.h"
#include "screens/PlayUITip.h"
#include "screens/StartUI.h"
#include "services/SoundManager.h"
#include "services/SoundType.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace torvane::test {

inline constexpr const char* kVersion = "v0.1.0 (7)";
// The deal: 0.02 s, 0.08 s, then 24 gaps of 0.08 s and a last wait of 0.25 s.
inline constexpr double kDealSeconds = 2.27;

// A drag the rules allow on the board as it lies.
struct LegalMove {
    int row, column;
    MoveDirection direction;
};

// What a player can see of the board, to tell whether something changed it.
struct BoardPicture {
    BoardState state;
    int stepCount, score, adsCount;
    std::vector<std::string> cells;
    friend bool operator==(const BoardPicture&, const BoardPicture&) = default;
};

class SceneFixture : public ::testing::Test {
  protected:
    SceneFixture() {
        // One-shot clips are shorter than a frame, so a channel is free again at the next frame;
        // the music loops until the end of the test.
        for (std::string_view name : kSoundTypeNames)
            audio.AddClip("Sound/" + std::string(name),
                          name == Name(SoundType::Bgm1) ? RecordingAudio::kUntilEnded : 0.01);
        audio.AddClip("Sound/" + std::string(kGatherCardsSound), 0.01);
        world.Camera().SetScreenSize(750, 1334);
    }

    // Builds the scene on the records stored so far and steps its first frame.
    void Build() {
        GameSceneOptions options;
        options.prefs = &prefs;
        options.audio = &audio;
        options.locale = &locale;
        options.assetsFolder = TORVANE_SOURCE_DIR "/assets";
        options.showVersion = kVersion;
        options.languageOverride = language;
        options.browser = &browser;
        options.documents = documents;
        options.promotedTitleUrl = promotedTitleUrl;
        options.qqGroupUrl = qqGroupUrl;
        scene = BuildGameScene(world, options);
        Step();
    }

    // Builds with the tutorial already seen, presses play and waits for the deal to end.
    void BuildAndDeal() {
        prefs.SetInt("showGuide", 1);
        Build();
        Tap(*scene.startUI->playBtn);
        StepSeconds(kDealSeconds + 0.1);
        ASSERT_EQ(GetBoard().bState, BoardState::Free) << "the deal did not end";
    }

    void Step() {
        world.Step();
        audio.Advance(kFrameSeconds);
    }
    void StepSeconds(double seconds) {
        Ticks end = world.Now() + SecondsToTicks(seconds);
        while (world.Now() < end) Step();
    }

    Vec2 ScreenPointOf(Node& element) {
        auto* rect = element.GetComponent<RectTransform>();
        return world.Camera().WorldToScreen(rect ? rect->WorldCenter() : element.Position());
    }

    void TapAt(Vec2 at) {
        world.Input().PointerDown(0, at);
        Step();
        world.Input().PointerUp(0, at);
        Step();
    }

    // Presses and releases on the button's centre; first checks that the button is what a finger
    // there would touch.
    void Tap(Button& button) {
        Node& node = button.GetNode();
        Vec2 at = ScreenPointOf(node);
        Node* hit = world.Input().Raycast(at);
        EXPECT_TRUE(hit && (hit == &node || hit->IsDescendantOf(node)))
            << node.Name() << " is covered by " << (hit ? hit->Name() : std::string("nothing"));
        TapAt(at);
    }

    // Presses the card on (row, column), drags it 30 pixels in `dir` over three frames, releases.
    void Drag(int row, int column, MoveDirection dir) {
        EmptyCard* cell = GetBoard().GetEmptyCardByRowColumn(row, column);
        ASSERT_NE(cell, nullptr);
        RealCard* card = cell->realCard.Get();
        ASSERT_NE(card, nullptr) << "no card on " << row << "-" << column;
        DragFrom(card->GetNode().Position(), dir);
    }

    // The same drag pressed at the world point `from`.
    void DragFrom(Vec3 from, MoveDirection dir) {
        Vec2 at = world.Camera().WorldToScreen(from);
        Vec2 step;
        switch (dir) {
            case MoveDirection::Left:
                step = {-1, 0};
                break;
            case MoveDirection::Right:
                step = {1, 0};
                break;
            case MoveDirection::Up:
                step = {0, 1};
                break;  // screen y grows upward
            case MoveDirection::Down:
                step = {0, -1};
                break;
        }
        world.Input().PointerDown(0, at);
        Step();
        for (int i = 1; i <= 3; ++i) {
            world.Input().PointerMove(0, at + step * (10.0f * static_cast<float>(i)));
            Step();
        }
        world.Input().PointerUp(0, at + step * 30.0f);
        Step();
    }

    std::optional<LegalMove> FindLegalMove() {
        Board& board = GetBoard();
        for (EmptyCard* cell : board.emptyList) {
            RealCard* card = cell->realCard.Get();
            if (!card) continue;
            for (MoveDirection d :
                 {MoveDirection::Left, MoveDirection::Right, MoveDirection::Up, MoveDirection::Down}) {
                EmptyCard* next = board.GetEmptyCardByDirection(cell->row, cell->column, d);
                RealCard* target = next ? next->realCard.Get() : nullptr;
                if (target && JudgeRule(card->cardType, card->level, target->cardType, target->level) !=
                                  MoveRule::Refused)
                    return LegalMove{cell->row, cell->column, d};
            }
        }
        return std::nullopt;
    }

    // Repaints the card on (row, column) as another kind and level, without any report.
    void SetCard(int row, int column, CardType type, int level) {
        EmptyCard* cell = GetBoard().GetEmptyCardByRowColumn(row, column);
        ASSERT_TRUE(cell && cell->realCard.Get()) << "no card on " << row << "-" << column;
        cell->realCard->ChangeCardType(type, level);
    }

    Board& GetBoard() { return *scene.playUI->board; }
    GameCtrl& Game() { return *scene.gameCtrl; }
    SoundManager& Sound() { return Singleton<SoundManager>::Instance(world); }

    int CardsOnBoard() {
        int n = 0;
        for (EmptyCard* cell : GetBoard().emptyList)
            if (cell->realCard.Get()) ++n;
        return n;
    }

    BoardPicture Picture() {
        Board& b = GetBoard();
        BoardPicture p{b.bState, b.stepCount, b.score, b.adsCount, {}};
        for (EmptyCard* cell : b.emptyList) {
            RealCard* card = cell->realCard.Get();
            p.cells.push_back(card ? std::string(Name(card->cardType)) + std::to_string(card->level) : "");
        }
        return p;
    }

    // How many times the sound `name` was started, on any channel.
    int Plays(SoundType sound) const {
        std::string clip = "Sound/" + std::string(Name(sound));
        int n = 0;
        for (const RecordingVoice* voice : audio.Voices())
            for (const auto& play : voice->Plays())
                if (play.clip == clip) ++n;
        return n;
    }
    int Clicks() const { return Plays(SoundType::ButtonClick1) + Plays(SoundType::ButtonClick2); }

    // The floating tips now under the play screen's root, oldest first.
    std::vector<PlayUITip*> Tips() {
        std::vector<PlayUITip*> tips;
        Node& root = scene.playUI->rootRect->GetNode();
        for (const auto& child : root.Children())
            if (auto* tip = child->GetComponent<PlayUITip>(); tip && !child->IsDestroying())
                tips.push_back(tip);
        return tips;
    }
    std::vector<std::string> TipTexts() {
        std::vector<std::string> texts;
        for (PlayUITip* tip : Tips()) texts.push_back(tip->contentText ? tip->contentText->text : "");
        return texts;
    }

    // Declared before the world: the scene's components use them until the world is gone.
    MemoryPrefs prefs;
    RecordingAudio audio;
    RecordingBrowser browser;
    std::string promotedTitleUrl = "https://taptap.test/title7";
    std::string qqGroupUrl = "https://qun.test/join";
    DocumentAddresses documents{"https://docs.test/privacy", "https://docs.test/agreement"};
    FixedSystemLocale locale{"zh_CN"};
    std::string language;  // --lang; empty follows the locale
    World world;
    GameScene scene;
};

}  // namespace torvane::test
