// The two small openers a build may use instead of the intro sequence. LogoPanel shows its scene for
// `logoDurTime` seconds and then loads `NextScene` in its place. SplashVideo plays the clip at
// `videoUrl` over the whole screen on white, keeping the clip's proportions, cancellable by a tap,
// and then loads `mainScene` in its place.
#pragma once

#include "engine/Component.h"

#include <string>

namespace torvane {

class AudioOutput;
class VideoLibrary;

class LogoPanel : public Behaviour {
  public:
    float logoDurTime = 0;
    std::string NextScene;

  protected:
    void Start() override;
};

class SplashVideo : public Behaviour {
  public:
    SplashVideo(VideoLibrary* library, AudioOutput* audio) : library_(library), audio_(audio) {}

    std::string videoUrl;
    std::string mainScene;

  protected:
    void Start() override;

  private:
    VideoLibrary* library_;
    AudioOutput* audio_;
};

}  // namespace torvane
