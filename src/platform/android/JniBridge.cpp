/*
 * Carries the game's calls into Java over JNI, and Java's calls back into the game. Outward, a
 * call finds its class, converts its arguments by the signature and turns the result or the
 * failure into an optional JavaValue. Inward, a Java proxy carries only a numeric id; the native
 * method looks it up in a process-wide table, then either runs one-off work at once or queues a
 * listener call for the main thread. The table and the class cache each have a mutex, because Java
 * may call in on threads of its own.
 */
#include "platform/android/JniBridge.h"

#include "engine/Log.h"
#include "platform/android/JniValues.h"

#include <utility>

namespace torvane {
using namespace jni;

namespace {

// The receivers of listener and UI-thread calls, by the id their Java handler carries. Process-wide:
// the native method that Java calls has no other way to them.
struct Receiver {
    // Not owned. The bridge's destructor takes its receivers out of the table, so later lookups do
    // not find a pointer to a dead bridge.
    JniBridge* bridge = nullptr;
    ListenerCall listener;       // queued for the main thread
    std::function<void()> once;  // UI-thread work: runs on the calling thread, then is gone
};
std::mutex receiversMutex;
std::unordered_map<long long, Receiver> receivers;
// Ids are not reused, so a late call for a removed receiver finds nothing rather than a newer
// receiver.
long long nextReceiver = 1;

// Called before the proxy is made, since the proxy carries the id; the callers remove the entry
// again if no proxy comes of it.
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
    // Listener calls still in the queue look the id up again when they run, so they are dropped
    // after this.
    ~ListenerRef() override { RemoveReceiver(id_); }

  private:
    long long id_;
};

}  // namespace

struct NativeCalls {
    // Turns Java's Object[] into JavaValues, position by position; a null array gives an empty
    // list. An object of none of the four tested types, a java.lang.Long for example, is passed on
    // as a held object, not as a number.
    static std::vector<JavaValue> Arguments(JniBridge& bridge, JNIEnv* env, jobjectArray args) {
        std::vector<JavaValue> values;
        jsize count = args ? env->GetArrayLength(args) : 0;
        // A class that cannot be found is null here; its test below is then skipped, and such an
        // argument ends up as a held object.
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
            // Checked for each argument, so a failed read turns only that one into null and the
            // others keep their positions.
            if (Failed(env, "a listener's argument")) value = std::monostate{};
            values.push_back(std::move(value));
            // Freed in each round, so that a long argument list does not pile up local references.
            env->DeleteLocalRef(a);
        }
        return values;
    }

    // NativeHandler.invokeNative(long id, String method, Object[] args), on whatever thread Java chose.
    static void JNICALL Invoke(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray args) {
        // Copied under the lock and used after its release: the work may itself add or remove
        // receivers, and locking this mutex twice on one thread would hang.
        Receiver receiver;
        {
            std::lock_guard lock(receiversMutex);
            auto found = receivers.find(id);
            if (found == receivers.end()) {
                Log::Info(kLog, "a call of {} arrived for a listener that is gone", ToUtf8(env, method));
                return;
            }
            receiver = found->second;
            // Erased before it runs, so a second call with the same id finds nothing and the work
            // runs at most once.
            if (receiver.once) receivers.erase(found);
        }
        if (receiver.once) {
            receiver.once();
            return;
        }
        std::string name = ToUtf8(env, method);
        // The arguments are read here, on Java's thread: env and the local references in args hold
        // only for this native call, while the queued closure runs later on another thread.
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
            // Called on a copy and outside the lock, so a listener may drop its own object or make
            // a new one.
            if (call) call(name, values);
        });
    }
};

// Takes hold of the activity and its class loader. The loader is needed because JNI's own
// FindClass, on a thread attached from native code, does not see the application's classes. When a
// step fails the rest is skipped, and the methods that depend on it then give empty results.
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
    // Comes last, since it finds the handler class through loader_ and loadClass_.
    handlerBound_ = BindHandler(env);
}

// The receivers go first, so that a Java call looking up its id from now on finds none and does
// not reach a bridge that is going away. The global references follow, if this thread can get an
// env.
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

// Answers from the cache, or loads the class by its dotted name and caches it for the life of the
// bridge. The result belongs to the cache, so callers must not delete it. A failure is not cached:
// a missing class is looked for again at each call.
jclass JniBridge::FindClass(JNIEnv* env, const std::string& className) {
    {
        std::lock_guard lock(classesMutex_);
        auto found = classes_.find(className);
        if (found != classes_.end()) return found->second;
    }
    if (!loader_ || !loadClass_) return nullptr;
    // The lock is not held while Java loads the class, so two threads can get this far with the
    // same name.
    LocalFrame frame(env, 4);
    jstring name = ToJava(env, className);
    jobject type = name ? env->CallObjectMethod(loader_, loadClass_, name) : nullptr;
    if (Failed(env, "class " + className) || !type) return nullptr;
    // The local reference ends with the frame, and only a global one may be used on other threads.
    auto global = static_cast<jclass>(env->NewGlobalRef(type));
    std::lock_guard lock(classesMutex_);
    auto [at, added] = classes_.emplace(className, global);
    if (!added) env->DeleteGlobalRef(global);  // another thread was first
    return at->second;
}

// Ties the handler class's native method to NativeCalls::Invoke. The signature must match both the
// Java declaration and Invoke's parameters: J is the id, then come the method name and the Object
// array. If this fails, neither listeners nor UI-thread work can be set up.
bool JniBridge::BindHandler(JNIEnv* env) {
    jclass handler = FindClass(env, kHandlerClass);
    if (!handler) return false;
    JNINativeMethod method{const_cast<char*>("invokeNative"),
                           const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
                           reinterpret_cast<void*>(&NativeCalls::Invoke)};
    env->RegisterNatives(handler, &method, 1);
    return !Failed(env, std::string("binding ") + kHandlerClass);
}

// The question itself loads and caches a class not seen before.
bool JniBridge::HasClass(const std::string& className) {
    JNIEnv* env = Env();
    return env && FindClass(env, className);
}

JavaObject JniBridge::NewObject(const std::string& className, const std::string& signature,
                                const std::vector<JavaValue>& args) {
    JNIEnv* env = Env();
    if (!env) return {};
    // Room for the call's own references and one for each argument that may become a Java object:
    // 2 arguments ask for 18.
    LocalFrame frame(env, 16 + static_cast<jint>(args.size()));
    std::string what = "new " + className + signature;
    Signature sig = Parse(signature);
    jclass type = FindClass(env, className);
    // To JNI a constructor is a method named <init> that returns void, so "(I)V" passes while
    // "(I)I" gives an empty object.
    if (!sig.ok || sig.result != 'V' || !type) {
        if (!sig.ok) Log::Error(kLog, "{}: a malformed signature", what);
        return {};
    }
    jmethodID constructor = env->GetMethodID(type, "<init>", signature.c_str());
    // Has to come before the next JNI call, as most of them are not allowed while an exception is
    // pending.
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
    // The result type in the signature picks the JNI call below: "(I)Z" leads to the boolean call
    // and a bool.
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
    // Starts as monostate, which is what a void call gives back, so its success still differs from
    // nullopt.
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
            // Tested first because reading the object takes further JNI calls; the exception
            // itself is left for the check after the switch.
            if (!env->ExceptionCheck()) result = FromObject(vm, env, object, sig.resultIsString);
            break;
        }
        // The Java method has not been called when this is reached.
        default:
            Log::Error(kLog, "{}: results of this type are not read", what);
            return std::nullopt;
    }
    // After a Java exception the returned value means nothing, so it is discarded.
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
    // The null target marks the call as static; the last argument is the name used in the log,
    // such as "a.B.run()V".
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
    // Taken from the object itself, so the method is looked up on its runtime class and neither a
    // class name nor the loader is needed.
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
    // The first character picks the read: "I" gives an int, while "Ljava/lang/String;" and "[I"
    // are both read as objects, the former as text.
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

// Has the Java handler create an object that implements the interface and carries the id. The
// ListenerRef returned owns the receiver from then on: the table entry goes with its last copy.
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
    // In the table before the proxy exists, so a call made as soon as Java has the object finds
    // its receiver.
    long long id = AddReceiver({this, std::move(onCall), {}});
    JavaObject proxy = Proxy(env, interfaceName, id);
    // Without a proxy there is no ListenerRef to remove the entry later.
    if (!proxy) RemoveReceiver(id);
    return proxy;
}

// Wraps the work in a Runnable proxy and passes it to the activity's runOnUiThread. Android runs
// it at once if the caller is on the UI thread and posts it otherwise, so the work may run before
// or after this returns and must own what it captures.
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
            // A ListenerRef here would remove the receiver when this method returns, before posted
            // work had its turn.
            if (!Failed(env, "a runnable") && proxy) runnable = Hold(vm_, env, proxy);
        }
    }
    // If the runnable cannot be made or handed over, nothing will run the work, so its entry is
    // removed here. A void call that succeeds gives an optional holding monostate, which counts as
    // true.
    if (!runnable || !Call(activity_, "runOnUiThread", "(Ljava/lang/Runnable;)V", {runnable}))
        RemoveReceiver(id);
}

void JniBridge::ShowToast(const std::string& text) {
    // The text is captured by value, since the caller's string may be gone when the work runs.
    RunOnUiThread([this, text] {
        // The fallback 0 is also the value Android gives LENGTH_SHORT, so a failed read still asks
        // for a short toast.
        int shortLength = AsInt(GetStaticField("android.widget.Toast", "LENGTH_SHORT", "I")).value_or(0);
        JavaObject toast =
            AsObject(CallStatic("android.widget.Toast", "makeText",
                                "(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;",
                                {activity_, text, shortLength}));
        if (toast) Call(toast, "show", "()V", {});
    });
}

}  // namespace torvane
