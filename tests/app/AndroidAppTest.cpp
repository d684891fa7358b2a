// The application's own Android class through the bridge, against its stand-in in an embedded JVM:
// the channel it reports and what Main makes of it, the store app and the share text.
#include "app/AndroidApp.h"
#include "app/Main.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "support/JvmFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::LogCapture;

class AndroidAppTest : public test::JvmFixture {
  protected:
    void ReportChannel(const std::string& name) {
        // An ASSERT in a helper leaves the helper and not the test, so after a failure here the
        // caller would go on with the previous channel.
        ASSERT_TRUE(bridge->CallStatic("java.lang.System", "setProperty",
                                       "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                       {std::string("torvane.channel"), name}));
    }
};

TEST_F(AndroidAppTest, MainTakesTheChannelTheAppReports) {
    struct Case {
        const char* reported;  // "!throw": GetChannel throws
        EChannelType channel;
        const char* version;
    };
    // The number after the underscore follows the channel, for example 6 for TapTap and 7 for
    // None. Names are matched exactly: "hykb" in small letters is not HYKB and ends as None.
    const Case cases[] = {
        {"TapTap", EChannelType::TapTap, "1.0.3_6"},   {"HYKB", EChannelType::HYKB, "1.0.3_2"},
        {"CoolApk", EChannelType::CoolApk, "1.0.3_3"}, {"GooglePlay", EChannelType::GooglePlay, "1.0.3_0"},
        {"WDJ", EChannelType::WDJ, "1.0.3_5"},         {"Game4399", EChannelType::Game4399, "1.0.3_4"},
        {"hykb", EChannelType::None, "1.0.3_7"},       {"AppleStore", EChannelType::None, "1.0.3_7"},
        {"", EChannelType::None, "1.0.3_7"},           {"!throw", EChannelType::None, "1.0.3_7"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ReportChannel(c.reported);
        World world;
        Main::Setup setup;
        setup.identifier = "com.zelk.torvane";
        setup.showVersion = "1.0.3";
        // This preset makes a missed replacement visible: if it were kept for an unknown name, the
        // case would show GooglePlay and "1.0.3_0" where None and "1.0.3_7" are expected.
        setup.channelType = EChannelType::GooglePlay;  // replaced on Android
        // The lambda takes a plain pointer because the bridge's owner cannot be copied into a
        // std::function. The fixture keeps the bridge alive longer than this world.
        AndroidBridge* android = bridge.get();
        setup.platformChannel = [android](const std::string&) {
            return AndroidApp(*android, "com.zelk.torvane").GetChannel();
        };
        Main& main = world.CreateNode("Main").AddComponent<Main>(setup);
        EXPECT_EQ(main.channelType, c.channel) << c.reported;
        EXPECT_EQ(main.showVersion, c.version) << c.reported;
        bool thrown = std::string(c.reported) == "!throw";
        EXPECT_TRUE(log.Contains(thrown ? "cur channel " : std::string("cur channel ") + c.reported))
            << c.reported;
        // An unknown name is no error. Only the Java exception is logged as one, and it still
        // leaves a usable Main on channel None.
        EXPECT_EQ(log.Errors().size(), thrown ? 1u : 0u) << c.reported;
    }
}

TEST_F(AndroidAppTest, OpensTheStoreAppAndSharesThroughTheAppsClass) {
    LogCapture log;
    AndroidApp app(*bridge, "com.zelk.torvane");
    EXPECT_TRUE(app.OpenOnHYKB("12345"));
    EXPECT_TRUE(log.Contains("call OpenOnHYKB"));
    EXPECT_TRUE(app.Share("一起来玩 Torvane 🃏"));
    // The card sign lies beyond 16 bits, so Java holds it as a surrogate pair. It comes back whole
    // only if the bridge converts such pairs properly in both directions.
    EXPECT_EQ(Calls(), "App.OpenOnHYKB 12345\nApp.Share 一起来玩 Torvane 🃏");
}

TEST_F(AndroidAppTest, MainSharesATextThroughTheAppsClass) {
    World world;
    Main::Setup setup;
    AndroidBridge* android = bridge.get();
    setup.platformShare = [android](const std::string& text) {
        AndroidApp(*android, "com.zelk.torvane").Share(text);
    };
    Main& main = world.CreateNode("Main").AddComponent<Main>(setup);
    main.AndroidNativeShare("盾卡😀");
    EXPECT_EQ(Calls(), "App.Share 盾卡😀");
}

TEST_F(AndroidAppTest, WithoutTheAppsClassNothingOpens) {
    LogCapture log;
    AndroidApp app(*bridge, "com.example.other");
    EXPECT_FALSE(app.OpenOnHYKB("12345"));
    EXPECT_FALSE(app.Share("text"));
    // The line is expected only when the Java method could be called, so it must be absent here.
    EXPECT_FALSE(log.Contains("call OpenOnHYKB"));
    EXPECT_EQ(AndroidApp(*bridge, "com.example.other").GetChannel(), "");
}

}  // namespace
}  // namespace torvane
