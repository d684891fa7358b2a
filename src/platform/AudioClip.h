// A decoded sound, loaded once by its resource path ("Sound/GetCoin") and shared by every voice that
// plays it. Backends derive from it to hold their own data (decoded samples, say); the game only
// ever asks for the path.
#pragma once

#include <string>
#include <utility>

namespace torvane {

class AudioClip {
  public:
    explicit AudioClip(std::string path) : path(std::move(path)) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return path; }

  private:
    std::string path;
};

}  // namespace torvane
