/*
 * Translates an SDL key code into the engine's key: three contiguous runs are tried first by
 * offset, then a switch covers the single keys. A code that matches neither gives nullopt, which
 * the window's event pump leaves out of its key presses.
 */
#include "platform/window/KeyNames.h"

namespace torvane {
namespace {

// Letters, digits and F1-F12 are contiguous in both SDL's codes and the engine's names.
std::optional<Key> InRange(SDL_Keycode code, SDL_Keycode first, SDL_Keycode last, Key firstKey) {
    if (code < first || code > last) return std::nullopt;
    // SDLK_c lies 2 past SDLK_a, so it yields Key::A plus 2; reordering the engine's enum within a
    // run would break this.
    return static_cast<Key>(static_cast<int>(firstKey) + (code - first));
}

}  // namespace

std::optional<Key> EngineKey(SDL_Keycode code) {
    if (auto letter = InRange(code, SDLK_a, SDLK_z, Key::A)) return letter;
    if (auto digit = InRange(code, SDLK_0, SDLK_9, Key::Num0)) return digit;
    if (auto function = InRange(code, SDLK_F1, SDLK_F12, Key::F1)) return function;
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_AC_BACK:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

}  // namespace torvane
