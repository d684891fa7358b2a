// The application-wide switches the shell sets on the device: the frame rate it asks for and whether
// the screen may sleep while the game runs. The window's SDL implementation acts on them; the
// headless one (the driver, the tests) only keeps the values asked for.
#pragma once

namespace torvane {

class DeviceSettings {
  public:
    virtual ~DeviceSettings() = default;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    // true: never sleep while running; false: the system's own sleep timeout again.
    virtual void SetScreenNeverSleep(bool neverSleep) = 0;
};

class HeadlessDevice : public DeviceSettings {
  public:
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate = framesPerSecond; }
    void SetScreenNeverSleep(bool neverSleep) override { screenNeverSleep = neverSleep; }

    int targetFrameRate = 0;  // 0: never asked
    bool screenNeverSleep = false;
};

}  // namespace torvane
