// SDL's key codes as the engine's key names; keys the engine does not name are dropped.
#pragma once

#include "engine/Key.h"

#include <SDL_keycode.h>

#include <optional>

namespace torvane {

std::optional<Key> EngineKey(SDL_Keycode code);

}  // namespace torvane
