// The keyboard keys the game can react to, named by the engine: the platform turns its backend's key
// codes into these, so nothing above the platform sees SDL's. Keys without a name here do not reach
// the game.
#pragma once

namespace torvane {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, Space, Backspace, Tab, Left, Right, Up, Down,
    Back,  // a phone's back button
};
// clang-format on

// One key going down, with whether Shift was held.
struct KeyPress {
    Key key;
    bool shift = false;
    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

}  // namespace torvane
