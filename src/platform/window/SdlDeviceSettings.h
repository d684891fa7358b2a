// The device switches on SDL: the screen saver (a phone's sleep) is held off while asked; the frame
// loop runs at the engine's fixed rate, so another rate is refused with a log line.
#pragma once

#include "platform/DeviceSettings.h"

namespace torvane {

class SdlDeviceSettings : public DeviceSettings {
  public:
    ~SdlDeviceSettings() override;
    void SetTargetFrameRate(int framesPerSecond) override;
    void SetScreenNeverSleep(bool neverSleep) override;

  private:
    bool holding_ = false;
};

}  // namespace torvane
