// The GDT SDK's Android view manager (com.qq.e.union.demo.UnionAdViewManager), which puts an ad's
// native view on screen, and the activity it needs.
#pragma once

#include "platform/android/AndroidBridge.h"

namespace torvane {

class AndroidDemoUtils {
  public:
    // The current activity, asked for once and kept.
    static JavaObject GetActivity(AndroidBridge& bridge);
    static void ShowView(AndroidBridge& bridge, const JavaObject& view, bool isWrapContent);
    // A new frame layout for ads; nothing in the game calls it.
    static JavaObject NewAdContainer(AndroidBridge& bridge);

    static inline JavaObject activity;
};

}  // namespace torvane
