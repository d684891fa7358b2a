// The Android bridge over JNI. It takes the Java VM and the activity (SDL's on Android, the embedded
// JVM's in the desktop tests); each thread gets its JNIEnv from the VM, attached when it has none.
// Classes are looked up once through the activity's class loader (FindClass on a thread the VM did
// not start sees only the system's classes) and kept as global references. Every operation runs in a
// local frame of its own, so loops and long sessions never fill the local reference table.
//
// Listeners are proxies (java.lang.reflect.Proxy) whose handler, torvane.bridge.NativeHandler, is
// bound to this bridge with RegisterNatives; that class ships with the application's Java side.
#pragma once

#include "platform/android/AndroidBridge.h"
#include "platform/android/MainThreadQueue.h"

#include <jni.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace torvane {

class JniBridge : public AndroidBridge {
  public:
    static constexpr const char* kHandlerClass = "torvane.bridge.NativeHandler";

    // `activity` may be a local reference; the bridge keeps a global one.
    JniBridge(JavaVM* vm, jobject activity);
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    bool Available() const override { return true; }
    bool HasClass(const std::string& className) override;
    JavaObject NewObject(const std::string& className, const std::string& signature,
                         const std::vector<JavaValue>& args) override;
    std::optional<JavaValue> CallStatic(const std::string& className, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<JavaValue>& args) override;
    std::optional<JavaValue> Call(const JavaObject& object, const std::string& method,
                                  const std::string& signature, const std::vector<JavaValue>& args) override;
    std::optional<JavaValue> GetStaticField(const std::string& className, const std::string& field,
                                            const std::string& signature) override;
    JavaObject CurrentActivity() override { return activity_; }
    void RunOnUiThread(std::function<void()> work) override;
    JavaObject NewListener(const std::string& interfaceName, ListenerCall onCall) override;
    void ShowToast(const std::string& text) override;
    void RunPendingCallbacks() override { queue_.RunPending(); }

    // The calling thread's JNIEnv, attached to the VM when needed; nullptr (logged) when it fails.
    JNIEnv* Env();

  private:
    friend struct NativeCalls;
    jclass FindClass(JNIEnv* env, const std::string& className);  // cached; nullptr (logged)
    JavaObject Proxy(JNIEnv* env, const std::string& interfaceName, long long id);
    bool BindHandler(JNIEnv* env);

    JavaVM* vm_;
    JavaObject activity_;
    jobject loader_ = nullptr;  // global
    jmethodID loadClass_ = nullptr;
    std::mutex classesMutex_;
    std::unordered_map<std::string, jclass> classes_;  // global references
    bool handlerBound_ = false;
    MainThreadQueue queue_;
};

}  // namespace torvane
