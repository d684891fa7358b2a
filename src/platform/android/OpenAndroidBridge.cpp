/*
 * Chooses the bridge at run time on Android: the JNI one when SDL supplies an environment, an
 * activity and a VM, otherwise the bridge that does nothing, after logging an error.
 */
#include "platform/android/OpenAndroidBridge.h"

#include "platform/android/NoAndroidBridge.h"

#ifdef __ANDROID__
#include "engine/Log.h"
#include "platform/android/JniBridge.h"

#include <SDL_system.h>
#endif

namespace torvane {

std::unique_ptr<AndroidBridge> OpenAndroidBridge() {
#ifdef __ANDROID__
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());  // a local reference
    JavaVM* vm = nullptr;
    if (env && activity && env->GetJavaVM(&vm) == JNI_OK) {
        auto bridge = std::make_unique<JniBridge>(vm, activity);
        // Released only after the constructor has made its own global reference.
        env->DeleteLocalRef(activity);
        return bridge;
    }
    Log::Error("android", "SDL gave no JNIEnv or activity; the Android side is not reached");
#endif
    return std::make_unique<NoAndroidBridge>();
}

}  // namespace torvane
