// The application's Android bridge: over JNI with SDL's Java VM and activity on Android, the
// "not available" bridge everywhere else.
#pragma once

#include "platform/android/AndroidBridge.h"

#include <memory>

namespace torvane {

std::unique_ptr<AndroidBridge> OpenAndroidBridge();

}  // namespace torvane
