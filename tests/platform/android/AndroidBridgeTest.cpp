// The JNI bridge in an embedded JVM: text across the boundary, failures survived, listener calls
// moved from Java's threads to the main thread, UI-thread work and toasts.
#include "support/JvmFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace torvane {
namespace {

using test::LogCapture;

// The tests share the bridge the fixture sets up, and each one drives it through real Java
// classes, so a wrong signature or conversion shows up as a Java error or a different value.
class AndroidBridgeTest : public test::JvmFixture {};

TEST_F(AndroidBridgeTest, TextWithCjkAndEmojiRoundTrips) {
    // The explicit length 10 keeps the text after the nul; without it the string would end at
    // "nul". The skin-toned thumb is two code points, so four UTF-16 units. Nul and emoji are the
    // characters that modified UTF-8 encodes differently from plain UTF-8.
    const std::string texts[] = {"青少年模式已关闭", "盾卡😀👍🏽", std::string("nul\0inside", 10),
                                 ""};
    for (const std::string& text : texts) {
        // Java holds the text between the two calls, so each pass converts it once in each
        // direction. setProperty returns the previous value, which is null on the first pass; the
        // assertion asks only whether the call succeeded.
        ASSERT_TRUE(bridge->CallStatic("java.lang.System", "setProperty",
                                       "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                       {std::string("torvane.text"), text}));
        EXPECT_EQ(AsString(bridge->CallStatic("java.lang.System", "getProperty",
                                              "(Ljava/lang/String;)Ljava/lang/String;",
                                              {std::string("torvane.text")})),
                  text);
    }
    // Java sees characters, not bytes: an emoji is one code point of two UTF-16 units.
    auto codePoints = [&](const std::string& text) {
        // A round trip alone would also pass if both conversions were wrong in matching ways, so
        // Java is asked to count. For 盾卡😀 the StringBuilder's length is 4 units and the count over
        // 0 to 4 is 3. If the length call fails, the end index is -1, which Java rejects, so the
        // comparison fails instead of passing by luck.
        return AsInt(bridge->CallStatic(
            "java.lang.Character", "codePointCount", "(Ljava/lang/CharSequence;II)I",
            {text, 0,
             AsInt(bridge->Call(bridge->NewObject("java.lang.StringBuilder", "(Ljava/lang/String;)V", {text}),
                                "length", "()I"))
                 .value_or(-1)}));
    };
    EXPECT_EQ(codePoints("盾卡😀"), 3);
}

TEST_F(AndroidBridgeTest, MissingClassesMethodsAndJavaExceptionsAreLoggedAndSurvived) {
    LogCapture log;
    struct Case {
        const char* name;
        std::function<bool()> call;  // true when the bridge reported a result
        const char* logged;          // part of the error line
    };
    // The cases fail at different stages: finding the class, the method, the field or the
    // constructor, running the Java code, and matching an argument to the signature. In the last
    // one Math.abs exists and only the C++ value is of the wrong type.
    const Case cases[] = {
        {"missing class", [&] { return bridge->CallStatic("com.example.Missing", "run", "()V").has_value(); },
         "ClassNotFoundException"},
        {"missing method",
         [&] { return bridge->CallStatic("java.lang.System", "noSuchMethod", "()V").has_value(); },
         "NoSuchMethodError"},
        {"missing field",
         [&] { return bridge->GetStaticField("android.widget.Toast", "LENGTH_HUGE", "I").has_value(); },
         "NoSuchFieldError"},
        {"exception thrown",
         [&] {
             return bridge
                 ->CallStatic("java.lang.Integer", "parseInt", "(Ljava/lang/String;)I", {std::string("x")})
                 .has_value();
         },
         "NumberFormatException"},
        {"missing constructor",
         [&] { return bridge->NewObject("java.util.ArrayList", "(Z)V", {true}) != nullptr; },
         "NoSuchMethodError"},
        {"argument of the wrong kind",
         [&] { return bridge->CallStatic("java.lang.Math", "abs", "(I)I", {std::string("1")}).has_value(); },
         "does not fit"},
    };
    for (const Case& c : cases) {
        // The capture spans all the cases, so each is measured against the count before it:
        // exactly one new error line, neither silence nor a repeat. That also makes the last line
        // the one this case wrote.
        std::size_t before = log.Messages(Log::Level::Error).size();
        EXPECT_FALSE(c.call()) << c.name;
        auto errors = log.Messages(Log::Level::Error);
        ASSERT_EQ(errors.size(), before + 1) << c.name;
        EXPECT_NE(errors.back().find(c.logged), std::string::npos) << c.name << ": " << errors.back();
        // Nothing is left pending: the next call works (with -Xcheck:jni the VM would stop here).
        EXPECT_EQ(AsInt(bridge->CallStatic("java.lang.Math", "abs", "(I)I", {-4})), 4) << c.name;
    }
}

// A Java thread of its own calls `listener.accept(code, text)` (the code boxed as an Integer).
void AcceptOnJavaThread(AndroidBridge& bridge, const JavaObject& listener, int code,
                        const std::string& text) {
    // BiConsumer takes objects, so the int has to be boxed first. A failed boxing is passed on as
    // an empty value and then shows in what the listener hears.
    JavaValue boxed = bridge.CallStatic("java.lang.Integer", "valueOf", "(I)Ljava/lang/Integer;", {code})
                          .value_or(std::monostate{});
    // The assertion leaves only this helper, and the calling test goes on. Callers rely on the
    // call being queued by the time acceptOn returns: they run the pending callbacks straight
    // afterwards and expect the calls in the order they were made.
    ASSERT_TRUE(bridge.CallStatic(
        "torvane.test.Threads", "acceptOn",
        "(Ljava/lang/String;Ljava/util/function/BiConsumer;Ljava/lang/Object;Ljava/lang/Object;)V",
        {std::string("sdk-thread"), listener, boxed, text}));
}

TEST_F(AndroidBridgeTest, ListenerCallsFromJavaThreadsRunOnTheMainThreadAtTheNextFrame) {
    std::vector<std::string> heard;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool onMain = true;
    JavaObject listener = bridge->NewListener(
        "java.util.function.BiConsumer", [&](const std::string& method, const std::vector<JavaValue>& args) {
            // The flag is only ever and-ed, so one call on a wrong thread leaves it false for
            // good.
            onMain = onMain && std::this_thread::get_id() == mainThread;
            ASSERT_EQ(args.size(), 2u);
            // std::get throws if the argument holds another type, so this line also checks that
            // the boxed Integer arrives as a plain int and the text as a std::string.
            heard.push_back(method + " " + std::to_string(std::get<int>(args[0])) + " " +
                            std::get<std::string>(args[1]));
        });
    ASSERT_TRUE(listener);
    AcceptOnJavaThread(*bridge, listener, 1002, "消息😀");
    AcceptOnJavaThread(*bridge, listener, 1001, "off");
    EXPECT_TRUE(heard.empty()) << "nothing runs before the frame";
    bridge->RunPendingCallbacks();
    EXPECT_EQ(heard, (std::vector<std::string>{"accept 1002 消息😀", "accept 1001 off"}));
    EXPECT_TRUE(onMain);
    // A second frame with nothing new queued: the first run must have emptied the queue.
    bridge->RunPendingCallbacks();
    EXPECT_EQ(heard.size(), 2u) << "each call runs once";
}

TEST_F(AndroidBridgeTest, ACallForAListenerLetGoBeforeTheFrameIsDropped) {
    int heard = 0;
    JavaObject listener = bridge->NewListener(
        "java.util.function.BiConsumer", [&](const std::string&, const std::vector<JavaValue>&) { ++heard; });
    ASSERT_TRUE(listener);
    JavaObject javaSide = listener;  // the SDK keeps its own reference
    AcceptOnJavaThread(*bridge, javaSide, 1, "queued");
    // Both handles must go before the frame, since either one would keep the listener alive. What
    // is left is the queued call, and the test requires that it does not keep the listener alive
    // by itself.
    listener.reset();
    javaSide.reset();
    bridge->RunPendingCallbacks();
    EXPECT_EQ(heard, 0);
}

TEST_F(AndroidBridgeTest, UiThreadWorkAndToastsRunOnTheActivitysUiThread) {
    std::thread::id ran;
    bridge->RunOnUiThread([&] { ran = std::this_thread::get_id(); });
    bridge->ShowToast("青少年模式已开启");
    // Both pieces of work run on another thread, so the results may be read only after this wait;
    // reading `ran` earlier would be a data race.
    AwaitUi();
    // A default thread id belongs to no thread, so this check proves that the work ran at all and
    // the next one that it ran elsewhere.
    EXPECT_NE(ran, std::thread::id());
    EXPECT_NE(ran, std::this_thread::get_id());
    EXPECT_EQ(Calls(), "Toast.show 青少年模式已开启 duration=0 on ui");
}

}  // namespace
}  // namespace torvane
