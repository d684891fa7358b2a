/*
 * Starts one Java VM for the process and builds JNI bridges on it. Start settles the outcome once,
 * under a lock, and later calls get that same VM or that same error. NewBridge then attaches the
 * calling thread if needed, makes the activity object and hands it to a JniBridge.
 */
#include "platform/android/EmbeddedJvm.h"

#include "engine/Log.h"
#include "platform/android/JniBridge.h"

#include <jni.h>
#include <algorithm>
#include <mutex>

namespace torvane {

EmbeddedJvm* EmbeddedJvm::Start(const std::string& classPath, std::string& error) {
    static std::mutex mutex;
    static EmbeddedJvm* started = nullptr;
    static std::string startError;
    std::lock_guard lock(mutex);
    // A failure is kept as well as a success: a later call does not try again, and its classPath
    // is ignored.
    if (started || !startError.empty()) {
        error = startError;
        return started;
    }
    std::string pathOption = "-Djava.class.path=" + classPath;
    // -Xcheck:jni makes the VM stop on a JNI call made with an exception pending; -Xrs leaves the
    // process's own signal handlers alone.
    JavaVMOption options[] = {{const_cast<char*>(pathOption.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the VM does not know makes the creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint made = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (made != JNI_OK) {
        startError = "JNI_CreateJavaVM failed with " + std::to_string(made);
        error = startError;
        return nullptr;
    }
    started = new EmbeddedJvm();  // lives as long as the VM: to the end of the process
    started->vm_ = vm;
    return started;
}

std::unique_ptr<AndroidBridge> EmbeddedJvm::NewBridge(const std::string& activityClass) {
    auto* vm = static_cast<JavaVM*>(vm_);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK &&
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return nullptr;
    std::string internal = activityClass;
    // JNI's FindClass wants slashes: "a.b.Main" becomes "a/b/Main".
    std::replace(internal.begin(), internal.end(), '.', '/');
    jclass type = env->FindClass(internal.c_str());
    jmethodID constructor = type ? env->GetMethodID(type, "<init>", "()V") : nullptr;
    jobject activity = constructor ? env->NewObject(type, constructor) : nullptr;
    // Catches a failure of any of the three steps above; each step is skipped once the one before
    // it gave null, so none runs with an exception pending.
    if (env->ExceptionCheck() || !activity) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        Log::Error("android", "no activity of class {}", activityClass);
        return nullptr;
    }
    auto bridge = std::make_unique<JniBridge>(vm, activity);
    // The bridge holds the activity through a reference of its own, so the local ones can go.
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(type);
    return bridge;
}

}  // namespace torvane
