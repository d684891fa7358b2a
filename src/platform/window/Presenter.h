// How a drawn frame reaches the screen. A swap shows the whole back buffer and leaves it undefined
// afterwards, so the scene renderer must keep its frame in a texture and copy it over every time.
// Two outputs keep their pixels between presents instead and can show just what changed: the software
// renderer's window surface, and Mesa's GLX, which copies parts of the back buffer to the window
// (GLX_MESA_copy_sub_buffer) without swapping.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

namespace torvane {

class Presenter {
  public:
    virtual ~Presenter() = default;

    // The best way this window and renderer offer; `partial` false asks for swapping whole frames.
    static std::unique_ptr<Presenter> For(SDL_Window* window, SDL_Renderer* renderer, bool partial);

    // The output's pixels survive a present, so a frame need only be painted where it changed.
    virtual bool KeepsOutput() const = 0;
    // Called before a frame is drawn; true when the output's pixels were lost meanwhile (the next
    // frame must then be painted whole).
    virtual bool BeginFrame() { return false; }
    // Shows the output; a presenter that keeps it may show only `regions` (output pixels, y down).
    virtual void Present(const std::vector<SDL_Rect>& regions) = 0;
    // For the log and the benchmarks.
    virtual const char* Name() const = 0;
};

}  // namespace torvane
