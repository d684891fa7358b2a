// The bridge's JNI helpers: the thread's JNIEnv, local frames, strings both ways, exceptions logged
// and cleared, global references, and method signatures with the arguments and results they take.
#pragma once

#include "platform/android/AndroidBridge.h"

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

namespace torvane::jni {

inline constexpr const char* kLog = "android";

// The calling thread's JNIEnv, attached when it has none (and detached when the thread ends).
JNIEnv* EnvOf(JavaVM* vm);

// Every operation's local references go when it ends.
class LocalFrame {
  public:
    LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {
        if (!pushed_) env_->ExceptionClear();
    }
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    bool Ok() const { return pushed_; }

  private:
    JNIEnv* env_;
    bool pushed_;
};

std::string ToUtf8(JNIEnv* env, jstring text);
jstring ToJava(JNIEnv* env, const std::string& text);
// A pending Java exception is logged with what was being done, and cleared. True when there was one.
bool Failed(JNIEnv* env, std::string_view what);

class GlobalRef : public JavaRef {
  public:
    GlobalRef(JavaVM* vm, JNIEnv* env, jobject object) : vm_(vm), object_(env->NewGlobalRef(object)) {}
    ~GlobalRef() override {
        if (JNIEnv* env = object_ ? EnvOf(vm_) : nullptr) env->DeleteGlobalRef(object_);
    }
    jobject Get() const { return object_; }

  private:
    JavaVM* vm_;
    jobject object_;
};

JavaObject Hold(JavaVM* vm, JNIEnv* env, jobject object);
jobject Raw(const JavaObject& object);

// The type codes of a JNI method signature: the parameters' and the result's.
struct Signature {
    std::vector<char> params;
    char result = 'V';
    bool resultIsString = false;
    bool ok = false;
};

Signature Parse(const std::string& text);
// The arguments as jvalues; strings become new local references (freed with the frame).
bool ToJvalues(JNIEnv* env, const Signature& sig, const std::vector<JavaValue>& args,
               std::vector<jvalue>& out, std::string_view what);
// A reference result: a string is read into the game's text, any other object is held.
JavaValue FromObject(JavaVM* vm, JNIEnv* env, jobject object, bool isString);

}  // namespace torvane::jni
