#include "platform/android/JniBridge.h"

#include "engine/Log.h"
#include "platform/android/Utf16.h"

#include <utility>

namespace torvane {
namespace {

constexpr const char* kLog = "android";

// Detaches, when the thread ends, a thread the bridge attached.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

JNIEnv* EnvOf(JavaVM* vm) {
    JNIEnv* env = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got == JNI_EDETACHED && vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        attachment.vm = vm;
        return env;
    }
    Log::Error(kLog, "this thread has no JNIEnv (GetEnv gave {})", got);
    return nullptr;
}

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

std::string ToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

jstring ToJava(JNIEnv* env, const std::string& text) {
    std::u16string units = Utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// A pending Java exception is logged with what was being done, and cleared. True when there was one.
bool Failed(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "an exception";
    if (jclass type = env->GetObjectClass(thrown)) {
        jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
        jobject described = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
        if (env->ExceptionCheck())
            env->ExceptionClear();
        else if (described)
            text = ToUtf8(env, static_cast<jstring>(described));
        env->DeleteLocalRef(described);
        env->DeleteLocalRef(type);
    }
    env->DeleteLocalRef(thrown);
    Log::Error(kLog, "{}: {}", what, text);
    return true;
}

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

JavaObject Hold(JavaVM* vm, JNIEnv* env, jobject object) {
    return object ? std::make_shared<GlobalRef>(vm, env, object) : JavaObject();
}

jobject Raw(const JavaObject& object) {
    auto* ref = dynamic_cast<GlobalRef*>(object.get());
    return ref ? ref->Get() : nullptr;
}

// The type codes of a JNI method signature: the parameters' and the result's.
struct Signature {
    std::vector<char> params;
    char result = 'V';
    bool resultIsString = false;
    bool ok = false;
};

Signature Parse(const std::string& text) {
    Signature sig;
    std::size_t i = 0;
    if (text.empty() || text[0] != '(') return sig;
    ++i;
    // Reads one type at i; its code ('L' for every reference type) or 0 when malformed.
    auto readType = [&](bool& isString) -> char {
        std::size_t start = i;
        while (i < text.size() && text[i] == '[') ++i;
        if (i >= text.size()) return 0;
        char c = text[i];
        if (c == 'L') {
            std::size_t end = text.find(';', i);
            if (end == std::string::npos) return 0;
            isString = start == i && text.compare(i, end - i + 1, "Ljava/lang/String;") == 0;
            i = end + 1;
            return 'L';
        }
        ++i;
        if (start != i - 1) return 'L';  // an array
        return std::string_view("ZBCSIJFD").find(c) != std::string_view::npos ? c : 0;
    };
    while (i < text.size() && text[i] != ')') {
        bool isString = false;
        char c = readType(isString);
        if (!c) return sig;
        sig.params.push_back(c);
    }
    if (i >= text.size()) return sig;
    ++i;
    if (i < text.size() && text[i] == 'V') {
        sig.result = 'V';
        ++i;
    } else {
        sig.result = readType(sig.resultIsString);
    }
    sig.ok = sig.result != 0 && i == text.size();
    return sig;
}

// The arguments as jvalues; strings become new local references (freed with the frame).
bool ToJvalues(JNIEnv* env, const Signature& sig, const std::vector<JavaValue>& args,
               std::vector<jvalue>& out, std::string_view what) {
    if (args.size() != sig.params.size()) {
        Log::Error(kLog, "{}: {} arguments for {} parameters", what, args.size(), sig.params.size());
        return false;
    }
    out.assign(args.size(), jvalue{});
    for (std::size_t k = 0; k < args.size(); ++k) {
        const JavaValue& a = args[k];
        jvalue& v = out[k];
        bool fits = true;
        switch (sig.params[k]) {
            case 'Z':
                fits = std::holds_alternative<bool>(a),
                v.z = fits && std::get<bool>(a) ? JNI_TRUE : JNI_FALSE;
                break;
            case 'I':
                fits = std::holds_alternative<int>(a), v.i = fits ? std::get<int>(a) : 0;
                break;
            case 'J':
                fits = std::holds_alternative<int>(a), v.j = fits ? std::get<int>(a) : 0;
                break;
            case 'F':
                fits = std::holds_alternative<float>(a), v.f = fits ? std::get<float>(a) : 0;
                break;
            case 'D':
                fits = std::holds_alternative<float>(a), v.d = fits ? std::get<float>(a) : 0;
                break;
            case 'L':
                if (auto* s = std::get_if<std::string>(&a)) {
                    v.l = ToJava(env, *s);
                    if (Failed(env, what)) return false;
                } else if (auto* o = std::get_if<JavaObject>(&a)) {
                    v.l = Raw(*o);
                } else {
                    fits = std::holds_alternative<std::monostate>(a);
                    v.l = nullptr;
                }
                break;
            default:
                fits = false;
        }
        if (!fits) {
            Log::Error(kLog, "{}: argument {} does not fit its signature", what, k + 1);
            return false;
        }
    }
    return true;
}

// A reference result: a string is read into the game's text, any other object is held.
JavaValue FromObject(JavaVM* vm, JNIEnv* env, jobject object, bool isString) {
    if (!object) return std::monostate{};
    if (isString) return ToUtf8(env, static_cast<jstring>(object));
    return Hold(vm, env, object);
}

// The receivers of listener and UI-thread calls, by the id their Java handler carries. Process-wide:
// the native method that Java calls has no other way to them.
struct Receiver {
    JniBridge* bridge = nullptr;
    ListenerCall listener;       // queued for the main thread
    std::function<void()> once;  // UI-thread work: runs on the calling thread, then is gone
};
std::mutex receiversMutex;
std::unordered_map<long long, Receiver> receivers;
long long nextReceiver = 1;

long long AddReceiver(Receiver receiver) {
    std::lock_guard lock(receiversMutex);
    long long id = nextReceiver++;
    receivers.emplace(id, std::move(receiver));
    return id;
}

void RemoveReceiver(long long id) {
    std::lock_guard lock(receiversMutex);
    receivers.erase(id);
}

// The listener object: its proxy, and its receiver, which goes with the last copy.
class ListenerRef : public GlobalRef {
  public:
    ListenerRef(JavaVM* vm, JNIEnv* env, jobject proxy, long long id) : GlobalRef(vm, env, proxy), id_(id) {}
    ~ListenerRef() override { RemoveReceiver(id_); }

  private:
    long long id_;
};

}  // namespace

struct NativeCalls {
    static std::vector<JavaValue> Arguments(JniBridge& bridge, JNIEnv* env, jobjectArray args) {
        std::vector<JavaValue> values;
        jsize count = args ? env->GetArrayLength(args) : 0;
        jclass string = bridge.FindClass(env, "java.lang.String");
        jclass integer = bridge.FindClass(env, "java.lang.Integer");
        jclass boolean = bridge.FindClass(env, "java.lang.Boolean");
        jclass real = bridge.FindClass(env, "java.lang.Float");
        for (jsize k = 0; k < count; ++k) {
            jobject a = env->GetObjectArrayElement(args, k);
            JavaValue value;
            if (!a) {
                value = std::monostate{};
            } else if (string && env->IsInstanceOf(a, string)) {
                value = ToUtf8(env, static_cast<jstring>(a));
            } else if (integer && env->IsInstanceOf(a, integer)) {
                value = static_cast<int>(env->CallIntMethod(a, env->GetMethodID(integer, "intValue", "()I")));
            } else if (boolean && env->IsInstanceOf(a, boolean)) {
                value =
                    env->CallBooleanMethod(a, env->GetMethodID(boolean, "booleanValue", "()Z")) == JNI_TRUE;
            } else if (real && env->IsInstanceOf(a, real)) {
                value =
                    static_cast<float>(env->CallFloatMethod(a, env->GetMethodID(real, "floatValue", "()F")));
            } else {
                value = Hold(bridge.vm_, env, a);
            }
            if (Failed(env, "a listener's argument")) value = std::monostate{};
            values.push_back(std::move(value));
            env->DeleteLocalRef(a);
        }
        return values;
    }

    // NativeHandler.invokeNative(long id, String method, Object[] args), on whatever thread Java chose.
    static void JNICALL Invoke(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray args) {
        Receiver receiver;
        {
            std::lock_guard lock(receiversMutex);
            auto found = receivers.find(id);
            if (found == receivers.end()) {
                Log::Info(kLog, "a call of {} arrived for a listener that is gone", ToUtf8(env, method));
                return;
            }
            receiver = found->second;
            if (receiver.once) receivers.erase(found);
        }
        if (receiver.once) {
            receiver.once();
            return;
        }
        std::string name = ToUtf8(env, method);
        std::vector<JavaValue> values = Arguments(*receiver.bridge, env, args);
        // Looked up again on the main thread: the listener may be gone by then.
        receiver.bridge->queue_.Post([id, name = std::move(name), values = std::move(values)] {
            ListenerCall call;
            {
                std::lock_guard lock(receiversMutex);
                auto found = receivers.find(id);
                if (found == receivers.end()) return;
                call = found->second.listener;
            }
            if (call) call(name, values);
        });
    }
};

JniBridge::JniBridge(JavaVM* vm, jobject activity) : vm_(vm) {
    JNIEnv* env = Env();
    if (!env || !activity) return;
    LocalFrame frame(env, 8);
    activity_ = Hold(vm_, env, activity);
    jclass type = env->GetObjectClass(activity);
    jclass classType = env->FindClass("java/lang/Class");
    jmethodID classLoader =
        classType ? env->GetMethodID(classType, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    jobject loader = classLoader ? env->CallObjectMethod(type, classLoader) : nullptr;
    if (Failed(env, "the activity's class loader") || !loader) return;
    loader_ = env->NewGlobalRef(loader);
    jclass loaderType = env->FindClass("java/lang/ClassLoader");
    if (!Failed(env, "java.lang.ClassLoader"))
        loadClass_ = env->GetMethodID(loaderType, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    Failed(env, "ClassLoader.loadClass");
    handlerBound_ = BindHandler(env);
}

JniBridge::~JniBridge() {
    {
        std::lock_guard lock(receiversMutex);
        for (auto it = receivers.begin(); it != receivers.end();)
            it = it->second.bridge == this ? receivers.erase(it) : std::next(it);
    }
    JNIEnv* env = Env();
    if (!env) return;
    for (auto& [name, type] : classes_) env->DeleteGlobalRef(type);
    if (loader_) env->DeleteGlobalRef(loader_);
}

JNIEnv* JniBridge::Env() {
    return EnvOf(vm_);
}

jclass JniBridge::FindClass(JNIEnv* env, const std::string& className) {
    {
        std::lock_guard lock(classesMutex_);
        auto found = classes_.find(className);
        if (found != classes_.end()) return found->second;
    }
    if (!loader_ || !loadClass_) return nullptr;
    LocalFrame frame(env, 4);
    jstring name = ToJava(env, className);
    jobject type = name ? env->CallObjectMethod(loader_, loadClass_, name) : nullptr;
    if (Failed(env, "class " + className) || !type) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(type));
    std::lock_guard lock(classesMutex_);
    auto [at, added] = classes_.emplace(className, global);
    if (!added) env->DeleteGlobalRef(global);  // another thread was first
    return at->second;
}

bool JniBridge::BindHandler(JNIEnv* env) {
    jclass handler = FindClass(env, kHandlerClass);
    if (!handler) return false;
    JNINativeMethod method{const_cast<char*>("invokeNative"),
                           const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
                           reinterpret_cast<void*>(&NativeCalls::Invoke)};
    env->RegisterNatives(handler, &method, 1);
    return !Failed(env, std::string("binding ") + kHandlerClass);
}

bool JniBridge::HasClass(const std::string& className) {
    JNIEnv* env = Env();
    return env && FindClass(env, className);
}

JavaObject JniBridge::NewObject(const std::string& className, const std::string& signature,
                                const std::vector<JavaValue>& args) {
    JNIEnv* env = Env();
    if (!env) return {};
    LocalFrame frame(env, 16 + static_cast<jint>(args.size()));
    std::string what = "new " + className + signature;
    Signature sig = Parse(signature);
    jclass type = FindClass(env, className);
    if (!sig.ok || sig.result != 'V' || !type) {
        if (!sig.ok) Log::Error(kLog, "{}: a malformed signature", what);
        return {};
    }
    jmethodID constructor = env->GetMethodID(type, "<init>", signature.c_str());
    if (Failed(env, what)) return {};
    std::vector<jvalue> values;
    if (!ToJvalues(env, sig, args, values, what)) return {};
    jobject object = env->NewObjectA(type, constructor, values.data());
    if (Failed(env, what)) return {};
    return Hold(vm_, env, object);
}

namespace {

// One call made, its result read; static or not by `target` (null for static calls).
std::optional<JavaValue> Invoke(JavaVM* vm, JNIEnv* env, jclass type, jobject target,
                                const std::string& method, const std::string& signature,
                                const std::vector<JavaValue>& args, const std::string& what) {
    Signature sig = Parse(signature);
    if (!sig.ok) {
        Log::Error(kLog, "{}: a malformed signature", what);
        return std::nullopt;
    }
    jmethodID id = target ? env->GetMethodID(type, method.c_str(), signature.c_str())
                          : env->GetStaticMethodID(type, method.c_str(), signature.c_str());
    if (Failed(env, what)) return std::nullopt;
    std::vector<jvalue> v;
    if (!ToJvalues(env, sig, args, v, what)) return std::nullopt;
    const jvalue* a = v.data();
    JavaValue result;
    switch (sig.result) {
        case 'V':
            target ? env->CallVoidMethodA(target, id, a) : env->CallStaticVoidMethodA(type, id, a);
            break;
        case 'Z':
            result = (target ? env->CallBooleanMethodA(target, id, a)
                             : env->CallStaticBooleanMethodA(type, id, a)) == JNI_TRUE;
            break;
        case 'I':
            result = static_cast<int>(target ? env->CallIntMethodA(target, id, a)
                                             : env->CallStaticIntMethodA(type, id, a));
            break;
        case 'J':
            result = static_cast<int>(target ? env->CallLongMethodA(target, id, a)
                                             : env->CallStaticLongMethodA(type, id, a));
            break;
        case 'F':
            result = static_cast<float>(target ? env->CallFloatMethodA(target, id, a)
                                               : env->CallStaticFloatMethodA(type, id, a));
            break;
        case 'D':
            result = static_cast<float>(target ? env->CallDoubleMethodA(target, id, a)
                                               : env->CallStaticDoubleMethodA(type, id, a));
            break;
        case 'L': {
            jobject object =
                target ? env->CallObjectMethodA(target, id, a) : env->CallStaticObjectMethodA(type, id, a);
            if (!env->ExceptionCheck()) result = FromObject(vm, env, object, sig.resultIsString);
            break;
        }
        default:
            Log::Error(kLog, "{}: results of this type are not read", what);
            return std::nullopt;
    }
    if (Failed(env, what)) return std::nullopt;
    return result;
}

}  // namespace

std::optional<JavaValue> JniBridge::CallStatic(const std::string& className, const std::string& method,
                                               const std::string& signature,
                                               const std::vector<JavaValue>& args) {
    JNIEnv* env = Env();
    if (!env) return std::nullopt;
    LocalFrame frame(env, 16 + static_cast<jint>(args.size()));
    jclass type = FindClass(env, className);
    if (!type) return std::nullopt;
    return Invoke(vm_, env, type, nullptr, method, signature, args, className + "." + method + signature);
}

std::optional<JavaValue> JniBridge::Call(const JavaObject& object, const std::string& method,
                                         const std::string& signature, const std::vector<JavaValue>& args) {
    JNIEnv* env = Env();
    jobject target = Raw(object);
    if (!env) return std::nullopt;
    if (!target) {
        Log::Error(kLog, "{}{} called on nothing", method, signature);
        return std::nullopt;
    }
    LocalFrame frame(env, 16 + static_cast<jint>(args.size()));
    jclass type = env->GetObjectClass(target);
    return Invoke(vm_, env, type, target, method, signature, args, method + signature);
}

std::optional<JavaValue> JniBridge::GetStaticField(const std::string& className, const std::string& field,
                                                   const std::string& signature) {
    JNIEnv* env = Env();
    if (!env) return std::nullopt;
    LocalFrame frame(env, 8);
    jclass type = FindClass(env, className);
    if (!type) return std::nullopt;
    std::string what = className + "." + field;
    jfieldID id = env->GetStaticFieldID(type, field.c_str(), signature.c_str());
    if (Failed(env, what)) return std::nullopt;
    JavaValue result;
    switch (signature.empty() ? 0 : signature[0]) {
        case 'Z':
            result = env->GetStaticBooleanField(type, id) == JNI_TRUE;
            break;
        case 'I':
            result = static_cast<int>(env->GetStaticIntField(type, id));
            break;
        case 'F':
            result = static_cast<float>(env->GetStaticFloatField(type, id));
            break;
        case 'L':
        case '[':
            result =
                FromObject(vm_, env, env->GetStaticObjectField(type, id), signature == "Ljava/lang/String;");
            break;
        default:
            Log::Error(kLog, "{}: fields of type {} are not read", what, signature);
            return std::nullopt;
    }
    if (Failed(env, what)) return std::nullopt;
    return result;
}

JavaObject JniBridge::Proxy(JNIEnv* env, const std::string& interfaceName, long long id) {
    if (!handlerBound_) {
        Log::Error(kLog, "no {}: Java cannot call the game", kHandlerClass);
        return {};
    }
    jclass handler = FindClass(env, kHandlerClass);
    jclass iface = FindClass(env, interfaceName);
    if (!handler || !iface) return {};
    jmethodID create = env->GetStaticMethodID(handler, "create", "(Ljava/lang/Class;J)Ljava/lang/Object;");
    if (Failed(env, "NativeHandler.create")) return {};
    jobject proxy = env->CallStaticObjectMethod(handler, create, iface, static_cast<jlong>(id));
    if (Failed(env, "a proxy of " + interfaceName) || !proxy) return {};
    return std::make_shared<ListenerRef>(vm_, env, proxy, id);
}

JavaObject JniBridge::NewListener(const std::string& interfaceName, ListenerCall onCall) {
    JNIEnv* env = Env();
    if (!env) return {};
    LocalFrame frame(env, 8);
    long long id = AddReceiver({this, std::move(onCall), {}});
    JavaObject proxy = Proxy(env, interfaceName, id);
    if (!proxy) RemoveReceiver(id);
    return proxy;
}

void JniBridge::RunOnUiThread(std::function<void()> work) {
    JNIEnv* env = Env();
    if (!env || !activity_) {
        Log::Error(kLog, "no activity to run work on its UI thread");
        return;
    }
    LocalFrame frame(env, 8);
    long long id = AddReceiver({this, {}, std::move(work)});
    // The runnable's receiver is removed when it runs, not with the proxy object.
    JavaObject runnable;
    if (handlerBound_) {
        jclass handler = FindClass(env, kHandlerClass);
        jclass iface = FindClass(env, "java.lang.Runnable");
        jmethodID create =
            handler ? env->GetStaticMethodID(handler, "create", "(Ljava/lang/Class;J)Ljava/lang/Object;")
                    : nullptr;
        if (!Failed(env, "NativeHandler.create") && create && iface) {
            jobject proxy = env->CallStaticObjectMethod(handler, create, iface, static_cast<jlong>(id));
            if (!Failed(env, "a runnable") && proxy) runnable = Hold(vm_, env, proxy);
        }
    }
    if (!runnable || !Call(activity_, "runOnUiThread", "(Ljava/lang/Runnable;)V", {runnable}))
        RemoveReceiver(id);
}

void JniBridge::ShowToast(const std::string& text) {
    RunOnUiThread([this, text] {
        int shortLength = AsInt(GetStaticField("android.widget.Toast", "LENGTH_SHORT", "I")).value_or(0);
        JavaObject toast =
            AsObject(CallStatic("android.widget.Toast", "makeText",
                                "(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;",
                                {activity_, text, shortLength}));
        if (toast) Call(toast, "show", "()V", {});
    });
}

}  // namespace torvane
