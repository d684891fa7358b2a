/*
 * Lets the game be played from the keyboard by keeping one focus, on a button, on a board cell or
 * on nothing. Press first drops a focus that has gone stale, then lets the key move it, press a
 * button or push a card, and Show places the frame over the result. Refresh repairs the focus when
 * panels change between keys, and PointerUsed puts it away until the next key. The topmost panel
 * decides which buttons and which board the keys reach.
 */
#include "app/KeyboardPlay.h"

#include "board/CardGrid.h"
#include "board/EmptyCard.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "screens/ButtonSound.h"
#include "screens/StartUI.h"
#include "services/Localization.h"
#include "ui/BasePanelUI.h"
#include "ui/FocusFrame.h"
#include "ui/KeyFocus.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIManager.h"

#include <optional>

namespace torvane {
namespace {

std::optional<MoveDirection> ArrowOf(Key key) {
    switch (key) {
        case Key::Left:
            return MoveDirection::Left;
        case Key::Right:
            return MoveDirection::Right;
        case Key::Up:
            return MoveDirection::Up;
        case Key::Down:
            return MoveDirection::Down;
        default:
            return std::nullopt;
    }
}

std::optional<MoveDirection> WasdOf(Key key) {
    switch (key) {
        case Key::A:
            return MoveDirection::Left;
        case Key::D:
            return MoveDirection::Right;
        case Key::W:
            return MoveDirection::Up;
        case Key::S:
            return MoveDirection::Down;
        default:
            return std::nullopt;
    }
}

// On screen, with y growing upward.
Vec2 ScreenDirection(MoveDirection md) {
    switch (md) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
    }
    return {};
}

// Searches depth first and returns the first grid it meets. A node that is inactive or being
// destroyed is skipped with everything below it, so a hidden board is not found.
CardGrid* FindGrid(Node& node) {
    if (node.IsDestroying() || !node.ActiveInHierarchy()) return nullptr;
    if (auto* grid = node.GetComponent<CardGrid>()) return grid;
    for (const auto& child : node.Children())
        if (CardGrid* grid = FindGrid(*child)) return grid;
    return nullptr;
}

}  // namespace

KeyboardPlay::KeyboardPlay(World& world, const GameScene& scene) : world_(world), scene_(scene) {}

CardGrid* KeyboardPlay::BoardOnTop(BasePanelUI* top) const {
    // The search starts at the top panel, so a board under a message box gets no keys.
    return top ? FindGrid(top->GetNode()) : nullptr;
}

Node* KeyboardPlay::Focused() const {
    FocusFrame* frame = frame_.Get();
    return frame && frame->Visible() ? frame->Target() : nullptr;
}

// With no current button given, the step decides from which end of the list the search starts. If
// nothing can be pressed, the focus is cleared.
void KeyboardPlay::FocusFirstButton(BasePanelUI* top, int step) {
    Button* first = top ? keyfocus::Next(keyfocus::PressableButtons(*top), nullptr, step) : nullptr;
    button_ = first;
    on_ = first ? On::Button : On::Nothing;
}

void KeyboardPlay::Press(KeyPress press) {
    BasePanelUI* top = keyfocus::TopPanel(world_);
    CardGrid* grid = BoardOnTop(top);
    if (grid && grid != grid_.Get()) {
        // Another board (the tutorial's, a new screen): the focus starts in its middle. A screen
        // without one (the pause screen) leaves the focus where it was on the board beneath.
        grid_ = grid;
        cell_ = CellFocus{};
    }
    // The button may have gone or been disabled since the last key. The branches below use button_
    // without a test when the focus is on a button, so this has to come first.
    if (on_ == On::Button && (!button_.Get() || !keyfocus::Pressable(*button_.Get()))) on_ = On::Nothing;
    if (on_ == On::Cell && !grid) on_ = On::Nothing;
    const Key key = press.key;
    std::optional<MoveDirection> arrow = ArrowOf(key);
    std::optional<MoveDirection> boardMove = arrow ? arrow : WasdOf(key);

    if (key == Key::Escape || key == Key::Back) {
        if (cell_.armed) {
            cell_.armed = false;  // back out of a move half asked
        } else {
            Back(top);
        }
    } else if (key == Key::Tab) {
        int step = press.shift ? -1 : 1;
        // From a cell there is no current button, so Tab enters the list at one end. If the panel
        // has no pressable button, a focus on the board stays there.
        Button* next = top ? keyfocus::Next(keyfocus::PressableButtons(*top),
                                            on_ == On::Button ? button_.Get() : nullptr, step)
                           : nullptr;
        button_ = next;
        on_ = next ? On::Button : on_;
    } else if (grid && boardMove && (on_ != On::Button || !arrow || press.shift)) {
        // With a button focused, a plain arrow does not get here, as it moves between buttons. A
        // letter key or Shift with an arrow does: A only brings the focus to the board, while
        // Shift and Left pushes the card at once.
        if (press.shift || cell_.armed) {
            on_ = On::Cell;
            cell_.Push(*grid, *boardMove);
        } else if (on_ != On::Cell) {
            on_ = On::Cell;  // the first key shows where the focus is
        } else {
            cell_.Step(*grid, *boardMove);
        }
    } else if (arrow) {
        if (on_ == On::Button) {
            if (Button* next = keyfocus::Toward(keyfocus::PressableButtons(*top), *button_.Get(),
                                                ScreenDirection(*arrow)))
                button_ = next;
            else if (grid)
                on_ = On::Cell;  // past the last button that way lies the board
        } else if (grid) {
            on_ = On::Cell;
        } else {
            FocusFirstButton(top, 1);
        }
    } else if (key == Key::Return || key == Key::Space) {
        if (on_ == On::Button) {
            button_->Press();
        } else if (on_ == On::Cell) {
            // Return or Space arms the cell, and the next direction then pushes its card instead
            // of moving the focus. A second press disarms it.
            cell_.armed = !cell_.armed;
        } else if (grid) {
            on_ = On::Cell;
        } else {
            FocusFirstButton(top, 1);
        }
    } else {
        // Leaves inUse_ as it was, so an unrelated key does not bring up the frame.
        return;  // not a key of the game's
    }
    inUse_ = true;
    Show();
}

void KeyboardPlay::Back(BasePanelUI* top) {
    if (!top) return;
    // A panel's own back button is pressed as if clicked. Without one, the start screen asks
    // whether to quit and other panels ignore the key.
    if (Button* back = top->BackButton(); back && keyfocus::Pressable(*back)) {
        back->Press();
    } else if (top == static_cast<BasePanelUI*>(scene_.startUI)) {
        AskToQuit();
    }
}

void KeyboardPlay::AskToQuit() {
    MessageBoxUI* box = Singleton<UIManager>::Instance(world_).GetPanel<MessageBoxUI>("MessageBoxUI");
    if (!box) return;
    Localization& texts = Singleton<Localization>::Instance(world_);
    // The answer comes after this function has returned. The callback shares ownership of the flag
    // instead of capturing this, and it sets the flag without ending the program itself.
    std::shared_ptr<bool> quit = quit_;
    box->ShowMessageTwoBtn(
        texts.GetString("Quit_Ask"), texts.GetString("Quit_Yes"), texts.GetString("Quit_No"),
        [quit] {
            PlayButtonSound();
            *quit = true;
        },
        [] { PlayButtonSound(SoundType::ButtonClick1); });
    box->Show();
    // Its buttons find their places in the frame's layout; the next refresh focuses the first
    // (cancel), so an Enter pressed at once does not quit.
    button_ = nullptr;
    on_ = On::Nothing;
}

// The cell's position is kept, so the next key resumes there. Clearing inUse_ stops Refresh from
// bringing the frame back while the pointer is in use.
void KeyboardPlay::PointerUsed() {
    on_ = On::Nothing;
    inUse_ = false;
    cell_.armed = false;
    if (FocusFrame* frame = frame_.Get()) frame->Cover(nullptr);
}

void KeyboardPlay::Refresh() {
    if (!inUse_) return;
    BasePanelUI* top = keyfocus::TopPanel(world_);
    CardGrid* grid = BoardOnTop(top);
    // A cell focus is lost when the top panel shows another board or none. When a pause screen
    // opens, grid is null and the focus goes to a button, but grid_ and cell_ stay. After it
    // closes that button is no longer pressable, the same grid is found again, and the old cell
    // returns.
    bool lost =
        on_ == On::Nothing ||
        (on_ == On::Button ? !button_.Get() || !keyfocus::Pressable(*button_.Get()) : grid != grid_.Get());
    if (!lost) return;
    if (grid) {
        // Back on the same board (after the pause), the focus is where it was.
        if (grid != grid_.Get()) cell_ = CellFocus{};
        grid_ = grid;
        on_ = On::Cell;
    } else {
        FocusFirstButton(top, 1);
    }
    Show();
}

void KeyboardPlay::Show() {
    Node* target = nullptr;
    if (on_ == On::Button && button_.Get()) target = &button_->GetNode();
    if (on_ == On::Cell && grid_.Get())
        if (EmptyCard* cell = cell_.Cell(*grid_.Get())) target = &cell->GetNode();
    // The frame is made when there is first something to cover, and again if it was destroyed with
    // its parent.
    if (!frame_.Get() && target) {
        Canvas* canvas = Singleton<UIManager>::Instance(world_).rootCanvas.Get();
        Node& parent = canvas ? canvas->GetNode() : world_.Root();
        frame_ = &FocusFrame::Create(world_, parent);
    }
    if (FocusFrame* frame = frame_.Get()) {
        // A cell can stay armed while Tab takes the focus to a button, so the mark is shown for a
        // focused cell only.
        frame->SetArmed(on_ == On::Cell && cell_.armed);
        frame->Cover(target);
    }
}

}  // namespace torvane
