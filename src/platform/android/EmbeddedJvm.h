// A Java VM inside the process, for running the Android bridge on the desktop against Java classes
// that stand in for the Android side. A process has at most one VM (the JDK cannot start a second
// after the first has ended), so it is started at the first call and lives until the process ends.
#pragma once

#include "platform/android/AndroidBridge.h"

#include <memory>
#include <string>

namespace torvane {

class EmbeddedJvm {
  public:
    // The process's VM, started with `classPath` (':'-separated) at the first call; nullptr (with
    // the reason in `error`) when it cannot start.
    static EmbeddedJvm* Start(const std::string& classPath, std::string& error);
    // A JNI bridge whose activity is a new object of `activityClass` (no-argument constructor);
    // nullptr when the class cannot be made.
    std::unique_ptr<AndroidBridge> NewBridge(const std::string& activityClass);

  private:
    EmbeddedJvm() = default;
    void* vm_ = nullptr;  // JavaVM*
};

}  // namespace torvane
