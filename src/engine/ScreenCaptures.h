// Captures of the whole screen, asked for during a frame and made once that frame has been drawn
// (what is on screen is only known then). The frame loop's owner serves them after drawing, before
// presenting; where nothing draws (the headless driver) they are never made.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace torvane {

class ScreenCaptures {
  public:
    using Done = std::function<void(bool saved)>;
    // A PNG of the next drawn frame in `file`, replacing it; `done` hears whether it was written.
    void Request(std::filesystem::path file, Done done = {});
    bool Pending() const { return !requests_.empty(); }
    // The frame is drawn: each request in turn is written by `save` and told; requests made by the
    // callbacks wait for the next frame.
    void Serve(const std::function<bool(const std::filesystem::path&)>& save);

  private:
    struct Capture {
        std::filesystem::path file;
        Done done;
    };
    std::vector<Capture> requests_;
};

}  // namespace torvane
