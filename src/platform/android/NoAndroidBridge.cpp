/*
 * Runs UI work on the calling thread before returning, ignoring an empty function, and logs
 * toasts.
 */
#include "platform/android/NoAndroidBridge.h"

#include "engine/Log.h"

namespace torvane {

void NoAndroidBridge::RunOnUiThread(std::function<void()> work) {
    if (work) work();
}

void NoAndroidBridge::ShowToast(const std::string& text) {
    Log::Info("android", "show toast : {}", text);
}

}  // namespace torvane
