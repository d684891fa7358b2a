// The whole game from the keyboard (and a phone's back button). On a screen with a board the arrow
// keys and WASD move a focus frame from cell to cell, and Shift with a direction, or Enter and then a
// direction, moves the card there as a drag that way would. Everywhere Tab and Shift+Tab (and the
// arrow keys, where no board takes them) move the focus between the buttons of the top panel that a
// finger could press, and Enter or Space presses the focused one as a tap does. Back (Esc) presses
// the top panel's back button (closing it, pausing or resuming a run); on the start screen, which has
// none, it asks before the game quits.
//
// Nothing is focused, and no frame is drawn, until a key is pressed; a finger or the mouse hides the
// frame again. When the focused button goes (its screen was hidden or covered), the focus moves to
// the first button of the new top panel.
#pragma once

#include "app/GameScene.h"
#include "board/CellFocus.h"
#include "engine/Handle.h"
#include "engine/Key.h"

#include <memory>

namespace torvane {

class BasePanelUI;
class Button;
class CardGrid;
class FocusFrame;
class Node;
class World;

class KeyboardPlay {
  public:
    KeyboardPlay(World& world, const GameScene& scene);

    void Press(KeyPress key);
    // A pointer went down: the frame goes until the next key.
    void PointerUsed();
    // Once a frame: keeps the focus on something that can still be pressed.
    void Refresh();

    // The player said yes to quitting.
    bool QuitConfirmed() const { return *quit_; }

    // What the frame covers now (a cell or a button), or nullptr.
    Node* Focused() const;
    const CellFocus& CellFocused() const { return cell_; }

  private:
    enum class On { Nothing, Cell, Button };

    CardGrid* BoardOnTop(BasePanelUI* top) const;
    void FocusFirstButton(BasePanelUI* top, int step);
    void Back(BasePanelUI* top);
    void AskToQuit();
    void Show();

    World& world_;
    GameScene scene_;
    On on_ = On::Nothing;
    bool inUse_ = false;  // a key was pressed since the pointer was last used
    CellFocus cell_;
    Handle<CardGrid> grid_;
    Handle<Button> button_;
    Handle<FocusFrame> frame_;
    std::shared_ptr<bool> quit_ = std::make_shared<bool>(false);
};

}  // namespace torvane
