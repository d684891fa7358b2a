// Start-up from launch to the main scene: the order of the steps and their log lines, the store
// logic by channel, the channel's version suffix, the screen kept awake until quit, and the log
// switch from the debug setting.
#include "ShellFixture.h"

#include "app/HYKBManager.h"
#include "app/Main.h"
#include "app/VideoPlayer.h"
#include "app/ZelkEvent.h"
#include "engine/Singleton.h"
#include "progress/UConst.h"
#include "screens/StartUI.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvane {
namespace {

using test::LogCapture;
using test::ShellFixture;

// Counts "HYKB_LogicFinish" from the moment it is made.
int* CountLogicFinish(World& world) {
    // Static, so the handler needs no capture and the returned pointer stays valid after this
    // function ends. All callers share this one number, and a new call sets it back to zero.
    static int count;
    count = 0;
    // The handler goes on this world's event bus. Callers register before Launch, so a finish
    // raised at any point of the start-up is counted.
    Singleton<ZelkEvent::EventManager>::Instance(world).Register(
        std::string(UConst::Event_HYKBLogicFinish),
        ZelkEvent::EventHandler([](const std::any&, const ZelkEvent::Event&) { ++count; }));
    return &count;
}

TEST(StartupTest, StepsRunInOrderWithTheirLogLines) {
    // Made before the fixture, so lines logged while the fixture is built are captured too, and
    // the capture outlives it.
    LogCapture log;
    ShellFixture f;
    f.video.Add(ShellFixture::Clip(), ScriptedVideo::Evenly(6));
    int* finished = CountLogicFinish(f.world);
    f.Launch();
    ASSERT_TRUE(f.RunUntilGame());
    // The extra frames give work that follows the change of scene time to run before the log is
    // read.
    f.world.StepFrames(2);
    // Other categories are left out, because the comparison below is exact: one extra, missing or
    // swapped line fails it.
    std::vector<std::string> shell;
    for (const auto& line : log.All())
        if (line.category == "shell" || line.category == "store") shell.push_back(line.message);
    const std::vector<std::string> expected = {
        "start main",
        "-----------开始异步加载场景: 0.033333335",  // the first frame
        "-----------开始播放视频: 0.033333335",
        "当前游戏：Torvane 当前渠道：None",
        "-----------切场景: 0.23333333",  // 6 pictures of 1/30 s after the first frame
        "当前设备无网络，直接进游戏",     // the fixture has no network
    };
    EXPECT_EQ(shell, expected);
    // The store logic reports its end even without a network, and does so exactly once.
    EXPECT_EQ(*finished, 1);
    EXPECT_FALSE(Singleton<HYKBManager>::Instance(f.world).uiRoot->ActiveSelf());
    EXPECT_FALSE(Singleton<HYKBManager>::Instance(f.world).videoPlayer->GetNode().ActiveSelf());
    // The root objects came through the change of scene.
    for (const char* name : {"HYKBManager", "Main", "SDKManager", "HYKBFcm"})
        EXPECT_NE(f.world.Root().FindChild("DontDestroyOnLoad")->FindChild(name), nullptr) << name;
    EXPECT_TRUE(f.shell->Game()->startUI->IsShow());
}

TEST(StartupTest, StoreLogicRunsOnEveryChannelButTheTwoAppStores) {
    struct Case {
        EChannelType channel;
        bool storeLogic;
    };
    // Lists both app stores and three other channels. None counts as a channel that runs the store
    // logic.
    const Case cases[] = {{EChannelType::GooglePlay, false},
                          {EChannelType::AppleStore, false},
                          {EChannelType::HYKB, true},
                          {EChannelType::TapTap, true},
                          {EChannelType::None, true}};
    for (const Case& c : cases) {
        // A new fixture per channel brings a new world, and with it a new event bus and manager,
        // so no state carries over from the previous case.
        ShellFixture f;
        int* finished = CountLogicFinish(f.world);
        ShellSetup setup = f.Setup(nullptr);
        setup.settings.channelType = c.channel;
        setup.signingText = "not-a-real-secret";
        f.Launch(std::move(setup));
        ASSERT_TRUE(f.RunUntilGame());
        f.world.StepFrames(2);
        // Without the store logic two things show: the event never comes, and the manager's uiRoot
        // is still active because nothing has hidden it.
        EXPECT_EQ(*finished, c.storeLogic ? 1 : 0) << Name(c.channel);
        EXPECT_EQ(Singleton<HYKBManager>::Instance(f.world).uiRoot->ActiveSelf(), !c.storeLogic)
            << Name(c.channel);
    }
}

TEST(StartupTest, TheVersionTextCarriesTheChannelsSuffix) {
    struct Case {
        EChannelType configured;
        const char* reported;  // nullptr: no platform class (the desktop)
        EChannelType channel;
        const char* version;
    };
    // A reported name wins over the configured channel even when it is not recognised: HYKB
    // configured with "hykb" reported ends as None. None therefore has two suffixes, "_N" when it
    // was configured and no platform answered, and "_7" when the platform gave an unknown or empty
    // name.
    const Case cases[] = {
        {EChannelType::GooglePlay, nullptr, EChannelType::GooglePlay, "1.0.3_G"},
        {EChannelType::None, nullptr, EChannelType::None, "1.0.3_N"},
        {EChannelType::None, "HYKB", EChannelType::HYKB, "1.0.3_2"},
        {EChannelType::GooglePlay, "TapTap", EChannelType::TapTap, "1.0.3_6"},
        {EChannelType::HYKB, "hykb", EChannelType::None, "1.0.3_7"},  // exact names only
        {EChannelType::HYKB, "", EChannelType::None, "1.0.3_7"},
    };
    for (const Case& c : cases) {
        World world;
        Main::Setup setup;
        setup.showVersion = "1.0.3";
        setup.identifier = "com.zelk.torvane";
        setup.channelType = c.configured;
        std::string asked;
        // With nullptr the callback stays unset, and Main keeps the configured channel.
        if (c.reported)
            setup.platformChannel = [&asked,
                                     reported = std::string(c.reported)](const std::string& className) {
                // Captured by reference, so the test can read the requested class name after Main
                // has been made.
                asked = className;
                return reported;
            };
        // Version and channel are settled while the component is added; no frame is stepped before
        // the checks.
        Main& main = world.CreateNode("Main").AddComponent<Main>(setup);
        EXPECT_EQ(main.showVersion, c.version);
        EXPECT_EQ(main.channelType, c.channel) << c.version;
        if (c.reported) {
            // The class asked for is the application identifier with ".App" appended.
            EXPECT_EQ(asked, "com.zelk.torvane.App");
        }
    }
}

TEST(StartupTest, TheScreenStaysAwakeUntilQuitAndTheLogFollowsTheDebugSetting) {
    // The log switch is shared by the whole process, not held by a world, so its state is saved
    // here and put back after the loop.
    const bool wasEnabled = Log::IsEnabled();
    for (bool debug : {false, true}) {
        ShellFixture f;
        ShellSetup setup = f.Setup(nullptr);
        setup.settings.isDebug = debug;
        setup.keepLog = false;
        Log::SetEnabled(!debug);  // the switch must move either way
        f.Launch(std::move(setup));
        ASSERT_TRUE(f.RunUntilGame());
        EXPECT_EQ(Log::IsEnabled(), debug);
        EXPECT_EQ(f.device.targetFrameRate, 30);
        EXPECT_TRUE(f.device.screenNeverSleep);
        f.shell->Quit();
        // Quit takes effect at once, without another frame.
        EXPECT_FALSE(f.device.screenNeverSleep);
    }
    Log::SetEnabled(wasEnabled);
}

TEST(EventManagerTest, AHandlerRegisteredTwiceAndUnregisteredOnceIsCalledOncePerEvent) {
    World world;
    auto& bus = Singleton<ZelkEvent::EventManager>::Instance(world);
    int calls = 0;
    std::vector<std::string> order;
    // Kept in a variable because UnRegister finds a registration by the handler it is given.
    ZelkEvent::EventHandler counted([&](const std::any&, const ZelkEvent::Event&) { ++calls; });
    bus.Register("Tick", counted);
    bus.Register("Tick", ZelkEvent::EventHandler(
                             [&](const std::any&, const ZelkEvent::Event&) { order.push_back("second"); }));
    bus.Register("Tick", counted);
    // Takes away one of the two registrations, not both, so the next push still raises calls to 1.
    bus.UnRegister("Tick", counted);
    bus.PushEvent("Tick");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(order.size(), 1u);
    // Removes the last registration of this handler. The second push then reaches only the other
    // one, which brings order to 2 while calls stays at 1.
    bus.UnRegister("Tick", counted);
    bus.PushEvent("Tick");
    EXPECT_EQ(calls, 1);
    bus.PushEvent("tick");  // names are case-sensitive
    // Unregistering under a name that was never used is allowed and changes nothing.
    bus.UnRegister("Nothing", counted);
    EXPECT_EQ(order.size(), 2u);
    ASSERT_NE(bus.Handlers("Tick"), nullptr);
    EXPECT_EQ(bus.Handlers("Tick")->Size(), 1u);
    bus.Release();
    // After Release the name has no handler list at all, so the lookup gives null and not an empty
    // list.
    EXPECT_EQ(bus.Handlers("Tick"), nullptr);
}

TEST(EventManagerTest, EventsCarryTheirSenderAndArguments) {
    World world;
    auto& bus = Singleton<ZelkEvent::EventManager>::Instance(world);
    // Holds copies of the events, so they can be examined after the pushes have returned.
    std::vector<ZelkEvent::Event> seen;
    bus.Register("E", ZelkEvent::EventHandler([&](const std::any& sender, const ZelkEvent::Event& e) {
                     EXPECT_EQ(std::any_cast<int>(sender), 7);
                     seen.push_back(e);
                 }));
    bus.PushEvent("E", 7);
    bus.PushEvent("E", 7, std::vector<std::any>{std::string("a"), 2});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, "E");
    // Without arguments the optional is empty; it does not hold an empty vector.
    EXPECT_FALSE(seen[0].eventArgs.args.has_value());
    ASSERT_TRUE(seen[1].eventArgs.args.has_value());
    // any_cast needs the exact stored type and throws otherwise; the second argument was pushed as
    // an int.
    EXPECT_EQ(std::any_cast<int>((*seen[1].eventArgs.args)[1]), 2);
}

}  // namespace
}  // namespace torvane
