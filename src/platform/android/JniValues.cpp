/*
 * Turns C++ values into JNI arguments and JNI results back into C++ values. Parse breaks a method
 * signature into type codes, ToJvalues uses those codes to check and convert each argument, and
 * FromObject turns a reference result into text or a held global reference. Failed has to follow
 * any JNI call that may throw, because most JNI functions must not be called while an exception is
 * pending. The strings ToJvalues creates are local references that stay until the caller's frame
 * is popped.
 */
#include "platform/android/JniValues.h"

#include "engine/Log.h"
#include "platform/android/Utf16.h"

namespace torvane::jni {
namespace {

// Detaches, when the thread ends, a thread the bridge attached.
struct Attachment {
    JavaVM* vm = nullptr;
    // vm is set only on threads that EnvOf attached itself, so a thread that Java started, or that
    // other code attached, is not detached here.
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

}  // namespace

JNIEnv* EnvOf(JavaVM* vm) {
    JNIEnv* env = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got == JNI_EDETACHED && vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        // Recorded only after a successful attach. Android's runtime aborts when a native thread
        // exits while still attached, so this store must not be dropped.
        attachment.vm = vm;
        return env;
    }
    Log::Error(kLog, "this thread has no JNIEnv (GetEnv gave {})", got);
    return nullptr;
}

std::string ToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    // The length counts UTF-16 units, not characters: one emoji takes two.
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // The region is copied into our own buffer, so there is no pinned string to release
    // afterwards.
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
    // Cleared before the calls below, which are not allowed with an exception pending; the local
    // reference keeps the throwable alive.
    env->ExceptionClear();
    std::string text = "an exception";
    if (jclass type = env->GetObjectClass(thrown)) {
        jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
        jobject described = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
        // toString may throw too. That second exception is dropped and the text stays "an
        // exception".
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

JavaObject Hold(JavaVM* vm, JNIEnv* env, jobject object) {
    // Java null becomes an empty JavaObject, not a GlobalRef around null.
    return object ? std::make_shared<GlobalRef>(vm, env, object) : JavaObject();
}

jobject Raw(const JavaObject& object) {
    // An empty object, or a JavaRef of some other class, gives nullptr. The result is borrowed and
    // lasts only as long as the GlobalRef does.
    auto* ref = dynamic_cast<GlobalRef*>(object.get());
    return ref ? ref->Get() : nullptr;
}

// For example "(I[JLjava/lang/String;)Z" gives the params I, L, L and the result Z. Every early
// return leaves ok false, so check ok before using the rest.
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
            // start == i means no '[' was skipped, so an array of strings does not count as a
            // string.
            isString = start == i && text.compare(i, end - i + 1, "Ljava/lang/String;") == 0;
            i = end + 1;
            return 'L';
        }
        ++i;
        // For "[I" start is 0 and i is now 2, so the brackets show and the type counts as a
        // reference.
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
    // Text after the result is refused: "()VI" stops at 3 of 4 characters.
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
                // JavaValue's int is widened to Java's long here, as its float is to double below.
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
                    // Creating the string can throw, for instance when memory runs out.
                    if (Failed(env, what)) return false;
                } else if (auto* o = std::get_if<JavaObject>(&a)) {
                    // An empty JavaObject is passed as Java null.
                    v.l = Raw(*o);
                } else {
                    // An empty value also means null; a bool or a number does not fit a reference
                    // parameter.
                    fits = std::holds_alternative<std::monostate>(a);
                    v.l = nullptr;
                }
                break;
            // Byte, char and short parameters parse correctly but end here and are refused.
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

}  // namespace torvane::jni
