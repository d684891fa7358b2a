// Captures what the renderer has drawn (read before presenting: afterwards the back buffer's content
// is undefined) and writes it as a PNG.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace torvane {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Screenshot {
  public:
    // The renderer's pixels in ARGB8888, or null (logged) when they cannot be read.
    static SurfacePtr Capture(SDL_Renderer* renderer);
    // Capture() written to `path`; false (logged) when reading or writing fails.
    static bool SavePng(SDL_Renderer* renderer, const std::string& path);
};

}  // namespace torvane
