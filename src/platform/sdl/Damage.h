// Where a frame differs from the one before it. Commands are matched across the two frames by their
// source; a pixel can only change under a command that appeared, vanished, changed, or moved in the
// drawing order relative to the others. The order moves are the commands off a longest run kept in
// the same relative order, so bringing one card to the front damages that card, not the rest.
#pragma once

#include "platform/sdl/DrawCommand.h"

#include <SDL.h>

#include <vector>

namespace torvane {

// The regions of `screen` to repaint so a frame drawn from `before` becomes one drawn from `after`:
// few, merged where that saves work, and the whole screen when most of it changed. Empty: nothing.
std::vector<SDL_Rect> FindDamage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                                 SDL_Rect screen);

// Damaged rectangles clipped to `screen` and merged into at most `maxRegions`.
std::vector<SDL_Rect> MergeRegions(std::vector<SDL_Rect> rects, SDL_Rect screen, std::size_t maxRegions);

}  // namespace torvane
