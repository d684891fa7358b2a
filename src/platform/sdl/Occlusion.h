// Where a drawing hides whatever lies beneath it, so a repaint can start at the topmost drawing that
// covers its whole region instead of at the background. Every bound errs inward: a pixel counted as
// covered is written by the drawing alone, whatever the renderer's filtering and rounding, because
// all the texels it can sample (bilinear filtering reads the two nearest on each axis) are opaque.
#pragma once

#include <SDL.h>

namespace torvane {

// The rectangle of a picture's pixels (32 bits each, 8 of them alpha) that are all opaque: the opaque
// run through the middle row, grown up and down while that span stays opaque. Empty when the middle
// is not opaque.
SDL_Rect OpaqueTexels(const SDL_Surface* surface);

// The output pixels wholly painted by a texture of `width` x `height` texels drawn over `box` (output
// pixels, y down, mirrored as `flip` says), with `opaque` its opaque texels. Empty when none are.
SDL_Rect CoveredPixels(SDL_FRect box, int width, int height, SDL_Rect opaque, SDL_RendererFlip flip);

// The output pixels wholly painted by a flat fill of `box`, or by any drawing that replaces what lies
// beneath it (drawn without blending).
SDL_Rect CoveredPixels(SDL_FRect box);

}  // namespace torvane
