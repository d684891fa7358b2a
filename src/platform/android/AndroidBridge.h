// The game's way to the Android side of the application: classes by name, static and instance calls,
// static fields, listener objects, the Android UI thread and toasts. On Android it runs over JNI
// (JniBridge); on the desktop NoAndroidBridge answers every call as "not available", so the callers'
// non-Android branches run. Nothing here names a JNI type, so the game never sees jni.h.
//
// Calls name their method by its JNI signature ("(Ljava/lang/String;I)V"); arguments and results are
// JavaValues. A call that cannot be made (a missing class, method or field, a Java exception) is
// logged and gives nullopt; it never throws and leaves no Java exception pending.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace torvane {

// A Java object the game holds on to (a global reference, freed with the last copy).
class JavaRef {
  public:
    virtual ~JavaRef() = default;
};
using JavaObject = std::shared_ptr<JavaRef>;

// monostate stands for Java's null and for a void result.
using JavaValue = std::variant<std::monostate, bool, int, float, std::string, JavaObject>;

// A call of one of a listener's methods: its name and its arguments (boxed numbers arrive unboxed).
using ListenerCall = std::function<void(const std::string& method, const std::vector<JavaValue>& args)>;

class AndroidBridge {
  public:
    virtual ~AndroidBridge() = default;

    // False on the desktop, where there is no Android side.
    virtual bool Available() const = 0;
    // True when the application's class loader knows the class ("java.util.ArrayList").
    virtual bool HasClass(const std::string& className) = 0;

    virtual JavaObject NewObject(const std::string& className, const std::string& signature,
                                 const std::vector<JavaValue>& args = {}) = 0;
    virtual std::optional<JavaValue> CallStatic(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<JavaValue>& args = {}) = 0;
    virtual std::optional<JavaValue> Call(const JavaObject& object, const std::string& method,
                                          const std::string& signature,
                                          const std::vector<JavaValue>& args = {}) = 0;
    virtual std::optional<JavaValue> GetStaticField(const std::string& className, const std::string& field,
                                                    const std::string& signature) = 0;

    // The activity the application runs in; empty when there is none.
    virtual JavaObject CurrentActivity() = 0;
    // Runs `work` on the Android UI thread (through the activity's runOnUiThread).
    virtual void RunOnUiThread(std::function<void()> work) = 0;
    // An object implementing the Java interface `interfaceName`. Its methods may be called on any
    // Java thread; each call is queued and `onCall` runs on the game's main thread in
    // RunPendingCallbacks. Calls arriving after the last copy of the object is gone are dropped.
    virtual JavaObject NewListener(const std::string& interfaceName, ListenerCall onCall) = 0;
    // A short toast, shown from the UI thread.
    virtual void ShowToast(const std::string& text) = 0;
    // Runs the listener calls queued since the last time, in their order; main thread, once a frame.
    virtual void RunPendingCallbacks() = 0;
};

// Helpers for reading results.
std::string AsString(const std::optional<JavaValue>& value);  // "" unless a string
JavaObject AsObject(const std::optional<JavaValue>& value);   // empty unless an object
std::optional<int> AsInt(const std::optional<JavaValue>& value);

}  // namespace torvane
