// The tutorial screen. Six scripted sequences type lines of instruction with a typewriter sound,
// place prepared cards on the guided board, point a hand from one cell to another and free the board
// for the one move they ask for; the guided board's record hooks start the next sequence. At the end
// a start button replaces the skip button; either leaves for a new run on the play screen.
//
// Every showing starts afresh: the guided board is cleared and zeroed and the sequences of an earlier
// showing are stopped, so the script can be played again from the help button. The guided board lies
// inside the screen's root, so hiding the screen also ends the sequences that run on the board.
// The lines are looked up in the string tables by key; the typing times and sound counts are the
// script's.
#pragma once

#include "engine/GameTime.h"
#include "engine/Sequence.h"
#include "ui/BasePanelUI.h"

#include <optional>
#include <string>
#include <string_view>

namespace torvane {

class Button;
class GuideBoard;
class Node;
class Text;
class World;

class GuideUI : public BasePanelUI {
  public:
    Button* skipButton = nullptr;
    Button* startGameButton = nullptr;
    // Back leaves the tutorial the way its skip button does.
    Button* BackButton() const override { return skipButton; }
    Text* scoreText = nullptr;
    Text* tipText = nullptr;
    GuideBoard* guideBoard = nullptr;
    Node* tweenPos = nullptr;  // the hand pointer; its position tween plays while it is active
    int soundIndex = 1;
    int soundTimes = 0;

    void Init() override;
    void BtnEvent() override;
    using BasePanelUI::Show;
    void Show() override;

    void StartGame();
    void UpdateScore(int score);
    void ShowGuideHand(int startR, int startC, int endR, int EndC);
    void PlayKeyboardSound(int times);
    void PlayKeyBoardSound2();

    Sequence Guide();
    Sequence Guide2();
    Sequence Guide3();
    Sequence Guide4();
    Sequence Guide5();
    Sequence Guide6();

    // The whole of the line being typed (or typed last), and the cells the hand points between while
    // it is on screen.
    const std::string& TipLine() const { return tipLine_; }
    struct HandCells {
        int startR, startC, endR, endC;
    };
    std::optional<HandCells> Hand() const;
    // The game time of the latest showing.
    Ticks ShownAt() const { return shownAt_; }

    static GuideUI& Build(World& world, Node& canvas);

  private:
    // Types the line of `key` into `tipText` over `seconds` with `sounds` typewriter sounds.
    void TypeLine(std::string_view key, double seconds, int sounds);
    void StartOnBoard(Sequence sequence);
    void StartOnScreen(Sequence sequence);
    void Restart();
    void SetBoardFree();

    std::string tipLine_;
    HandCells hand_{};
    Ticks shownAt_ = 0;
};

}  // namespace torvane
