/*
 * Wraps static calls to the application's Java class, naming each method with its JNI signature
 * and turning a missing class or failed call into an empty or false result.
 */
#include "app/AndroidApp.h"

#include "engine/Log.h"
#include "platform/android/AndroidBridge.h"

#include <fmt/format.h>

namespace torvane {

AndroidApp::AndroidApp(AndroidBridge& bridge, const std::string& identifier)
    : bridge_(bridge), className_(fmt::format("{}.App", identifier)) {}

std::string AndroidApp::GetChannel() {
    return AsString(bridge_.CallStatic(className_, "GetChannel", "()Ljava/lang/String;"));
}

bool AndroidApp::OpenOnHYKB(const std::string& gameId) {
    if (!bridge_.HasClass(className_)) return false;
    Log::Info("store", "call OpenOnHYKB");
    // The Java method returns void, so the result only tells that the call went through, not that
    // a page opened.
    return bridge_.CallStatic(className_, "OpenOnHYKB", "(Ljava/lang/String;)V", {gameId}).has_value();
}

bool AndroidApp::Share(const std::string& shareText) {
    if (!bridge_.HasClass(className_)) return false;
    return bridge_.CallStatic(className_, "Share", "(Ljava/lang/String;)V", {shareText}).has_value();
}

}  // namespace torvane
