// The anti-addiction service over the bridge, against stand-ins of the store's SDK in an embedded
// JVM: the calendar and the configuration handed over in order, the start on the UI thread, each
// listener code heard from the SDK's own thread and acted on at the next frame, and the exit.
#include "app/BridgeCallbacks.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "platform/android/NoAndroidBridge.h"
#include "store/HYKBFcm.h"
#include "support/JvmFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace torvane {
namespace {

using test::LogCapture;

class HYKBFcmTest : public test::JvmFixture {
  protected:
    // The Step runs the service's Start, so on return the calendar is built if `open` is true. The
    // SDK itself is not started until a test calls CallFcm.
    HYKBFcm& Make(bool open = true) {
        world.CreateNode("Bridge").AddComponent<BridgeCallbacks>(bridge.get());
        HYKBFcm::Setup setup;
        setup.bridge = bridge.get();
        setup.OpenFcm = open;
        setup.defaultPassword = "6093";
        setup.contact = "help@example.org";
        setup.quitApplication = [this] { quit = true; };
        HYKBFcm& fcm = world.CreateNode("HYKBFcm").AddComponent<HYKBFcm>(setup);
        world.Step();  // Start builds the calendar
        return fcm;
    }
    // Starts the service and waits for the UI thread to have done it.
    void Started(HYKBFcm& fcm) {
        fcm.CallFcm();
        AwaitUi();
        // Emptying the transcript drops the builder and start calls, so later comparisons see only
        // what the test itself causes.
        ASSERT_TRUE(bridge->CallStatic("torvane.test.Calls", "clear", "()V"));
    }
    // By the time this returns the code must be waiting for the next frame, since the exit test
    // allows exactly one Step to act on it.
    void Deliver(int code, const std::string& msg) {
        ASSERT_TRUE(bridge->CallStatic("com.m3839.fcm.sdk.HykbFcmSDK", "deliver", "(ILjava/lang/String;)V",
                                       {code, msg}));
    }
    // Chooses which branch code 1000 takes: with the activity present the game quits, without it
    // only the current activity is finished.
    void LaunchActivity(bool present) {
        ASSERT_TRUE(bridge->CallStatic("com.m3839.fcm.sdk.LaunchActivity", "present", "(Z)V", {present}));
    }

    World world;
    // Set only by the quitApplication callback handed over in Make.
    bool quit = false;
};

TEST_F(HYKBFcmTest, ConfiguresTheSdkInOrderAndStartsItOnTheUiThread) {
    // The capture has to exist before Make, because the two holidayList lines are logged during
    // the Step inside it.
    LogCapture log;
    HYKBFcm& fcm = Make();
    fcm.CallFcm();
    AwaitUi();
    const std::string expected =
        "Builder.new\n"
        "Builder.setNormalPlayTime 1.5\n"
        "Builder.setHolidayPlayTime 1.5\n"
        "Builder.setNightStartTime 22\n"
        "Builder.setNightEndTime 8\n"
        "Builder.setDefaultPassword 6093\n"
        "Builder.setContact help@example.org\n"
        "Builder.setHolidayList 11 [2020-06-25, 2020-06-26, 2020-06-27, 2020-10-01, 2020-10-02, 2020-10-03, "
        "2020-10-04, 2020-10-05, 2020-10-06, 2020-10-07, 2020-10-08]\n"
        "Builder.setWorkdayList 3 [2020-06-28, 2020-09-27, 2020-10-10]\n"
        "Builder.build\n"
        "HykbFcmSDK.initSDK on ui\n"
        "HykbFcmSDK.setDebug true";
    // The whole transcript is compared, so an added, missing or reordered call fails, as does an
    // initSDK that runs off the UI thread.
    EXPECT_EQ(Calls(), expected);
    EXPECT_TRUE(fcm.FcmSDKObject());
    std::vector<std::string> lines;
    for (const auto& line : log.All()) {
        lines.push_back(line.message);
        EXPECT_EQ(line.message.find("6093"), std::string::npos) << "the password is never logged";
        EXPECT_EQ(line.message.find("help@example.org"), std::string::npos) << "nor the contact";
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"add holidayList------", "add holidayList------finish",
                                        "Init hykb fcm start --------1", "Init hykb fcm end --------"}));
    fcm.GetNode().Destroy();
    // The transcript is read after a further frame, so a destruction carried out during that frame
    // is still seen.
    world.Step();
    EXPECT_NE(Calls().find("HykbFcmSDK.destroy"), std::string::npos);
}

TEST_F(HYKBFcmTest, EachCodeFromTheSdksThreadIsActedOnAtTheNextFrame) {
    struct Case {
        int code;
        const char* toast;  // nullptr: none
    };
    // Code 999 has no toast but must still be logged, so logging cannot depend on the code being
    // one of those with a message.
    const Case cases[] = {{1002, "青少年模式已开启"},
                          {1001, "青少年模式已关闭"},
                          {1003, "游戏未设置找回密码联系方式"},
                          {999, nullptr}};
    HYKBFcm& fcm = Make();
    Started(fcm);
    for (const Case& c : cases) {
        LogCapture log;
        ASSERT_TRUE(bridge->CallStatic("torvane.test.Calls", "clear", "()V"));
        // The emoji lies outside the basic plane: four bytes in UTF-8 but a surrogate pair in a
        // Java string, which JNI's modified UTF-8 writes as six bytes. The log line below matches
        // only if the conversion handles that.
        Deliver(c.code, "msg😀");
        // Waiting here gives a toast posted too early time to reach the transcript, so the empty
        // check does not pass by timing alone.
        AwaitUi();
        EXPECT_EQ(Calls(), "") << c.code << ": nothing happens before the frame";
        EXPECT_TRUE(log.All().empty()) << c.code;
        world.Step();
        // The frame only posts the toast to the UI thread, so the transcript is complete after
        // this second wait.
        AwaitUi();
        EXPECT_EQ(Calls(), c.toast ? fmt::format("Toast.show {} duration=0 on ui", c.toast) : std::string())
            << c.code;
        ASSERT_FALSE(log.All().empty()) << c.code;
        EXPECT_EQ(log.All().front().message, fmt::format("code = {},msg = msg😀", c.code));
    }
    EXPECT_FALSE(quit);
}

TEST_F(HYKBFcmTest, Code1000EndsTheGamesLoopThroughTheLaunchActivity) {
    LogCapture log;
    HYKBFcm& fcm = Make();
    Started(fcm);
    LaunchActivity(true);
    Deliver(1000, "time is up");
    int frames = 0;
    // The limit of ten frames turns a quit that never comes into a failed expectation instead of
    // an endless loop.
    while (!quit && frames < 10) {
        world.Step();
        ++frames;
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(Calls(), "Activity.finish\nLaunchActivity.exit");
    EXPECT_TRUE(log.Contains("launchobject 不为空"));
}

TEST_F(HYKBFcmTest, Code1000WithoutALaunchActivityOnlyFinishesTheActivity) {
    LogCapture log;
    HYKBFcm& fcm = Make();
    Started(fcm);
    LaunchActivity(false);
    Deliver(1000, "time is up");
    // The second frame shows that the quit is absent rather than one frame late.
    world.StepFrames(2);
    EXPECT_FALSE(quit);
    EXPECT_EQ(Calls(), "Activity.finish");
    EXPECT_TRUE(log.Contains("launchobject 为空"));
}

TEST_F(HYKBFcmTest, SwitchedOffItBuildsNothingStartsNothingAndDestroysNothing) {
    HYKBFcm& fcm = Make(false);
    EXPECT_FALSE(fcm.holidayList);
    fcm.CallFcm();
    AwaitUi();
    fcm.GetNode().Destroy();
    world.Step();
    // One empty transcript covers the builder, the start and the destroy call, which must be
    // skipped when the service was never started.
    EXPECT_EQ(Calls(), "");
}

TEST(HYKBFcmDesktopTest, OffAndroidThereIsNoServiceAndToastsAreLogLines) {
    LogCapture log;
    NoAndroidBridge bridge;
    World world;
    HYKBFcm::Setup setup;
    setup.bridge = &bridge;
    HYKBFcm& fcm = world.CreateNode("HYKBFcm").AddComponent<HYKBFcm>(setup);
    world.Step();
    fcm.CallFcm();
    EXPECT_FALSE(fcm.holidayList);
    EXPECT_FALSE(fcm.FcmSDKObject());
    // No SDK thread exists here, so the listener is called directly, and its toast must reach the
    // log without another Step.
    fcm.OnFcm(1002, "");
    EXPECT_TRUE(log.Contains("show toast : 青少年模式已开启"));
}

}  // namespace
}  // namespace torvane
