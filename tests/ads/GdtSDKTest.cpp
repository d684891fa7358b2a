// The GDT adapter against a stand-in of the application's GDT glue in an embedded JVM: the
// identifiers from the ad configuration, the load and show rules of each ad kind, and the SDK's
// callbacks, heard on its own thread and acted on at the next frame (the reward among them).
#include "ads/GdtSDK.h"
#include "ads/SDKManager.h"
#include "ads/VendorAdsSDK.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "platform/TempFolder.h"
#include "support/JvmFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace torvane {
namespace {

using test::LogCapture;

// Each test starts with a configured adapter that has been through its first frame. Callbacks sent
// with Deliver take effect only at the next world.Step(), when Frame runs the bridge's queue, so a
// test can look at the state before and after that point.
class GdtSDKTest : public test::JvmFixture {
  protected:
    void SetUp() override {
        JvmFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the bridge is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(bridge->CallStatic("com.zelk.torvane.GdtGlue", "reset", "()V"));
        // These are static and survive from one test to the next. A reward callback left behind
        // would also refer to local variables of a test that has ended.
        GdtSDK::isInterAdLoaded = false;
        GdtSDK::isRewardVideoLoaded = false;
        GdtSDK::rewardVideoCallBack = nullptr;
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before SDKManager is given its path.
        std::ofstream(data.Path() / "SDKData.json")
            << R"({"gadAPPID": "app-1", "gadInterteristalPosIDV2": "inter-2", "gadRewardVideoPosID": "reward-3",
                  "gadBannerPosIDV2": "banner-4", "gadNativeExpressPosId": "native-5",
                  "vendorAdsAndroidGameId": "va-6", "vendorAdsIOSGameId": "va-7"})";
        SDKManager::Setup ads;
        ads.sdkDataFile = data.Path() / "SDKData.json";
        world.CreateNode("SDKManager").AddComponent<SDKManager>(ads);
        world.CreateNode("Callbacks").AddComponent<Frame>(bridge.get());
        gdt = &world.CreateNode("GdtSDK").AddComponent<GdtSDK>(GdtSDK::Setup{bridge.get()});
        world.Step();  // Start: the identifiers, then the SDK's initialisation
    }
    // Runs the bridge's queued callbacks each frame, as the game's root object does.
    struct Frame : Behaviour {
        explicit Frame(AndroidBridge* b) : bridge(b) {}
        void Update() override { bridge->RunPendingCallbacks(); }
        AndroidBridge* bridge;
    };
    // Makes the glue raise one callback of the given ad kind. The assertion here ends only this
    // helper, not the calling test, though the test is still marked as failed.
    void Deliver(const char* kind, const char* callback, const std::string& msg = "") {
        ASSERT_TRUE(bridge->CallStatic("com.zelk.torvane.GdtGlue", "deliver",
                                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                       {std::string(kind), std::string(callback), msg}));
    }
    // Reads the recorded calls and clears them, so the next check sees only what happened since.
    std::string Take() {
        std::string calls = Calls();
        bridge->CallStatic("torvane.test.Calls", "clear", "()V");
        return calls;
    }

    test::TempFolder data;
    World world;
    GdtSDK* gdt = nullptr;
};

TEST_F(GdtSDKTest, StartsWithTheConfiguredIdentifiers) {
    EXPECT_EQ(gdt->appid, "app-1");
    EXPECT_EQ(gdt->intersititialPosId, "inter-2");
    EXPECT_EQ(gdt->rewardVideoPosId, "reward-3");
    EXPECT_EQ(gdt->bannerPosId, "banner-4");
    EXPECT_EQ(gdt->nativeExpressPosId, "native-5");
    EXPECT_EQ(Calls(), "GdtGlue.init app-1");
    VendorAdsSDK& vendor = world.CreateNode("VendorAdsSDK").AddComponent<VendorAdsSDK>();
    // The vendor adapter was added after the fixture's first step, so it needs a frame of its own
    // before its identifiers are filled from the same configuration.
    world.Step();
    EXPECT_EQ(vendor.androidGameId, "va-6");
    EXPECT_EQ(vendor.IOSGameId, "va-7");
}

TEST_F(GdtSDKTest, AnInterstitialIsLoadedOnTheFirstShowAndShownOnceItHasLoaded) {
    // Drops the initialisation call recorded during SetUp, so that the exact comparison below
    // holds.
    Take();
    gdt->ShowInterAd();
    // With nothing loaded, the show request creates the ad and starts loading it; there is no show
    // call among those recorded.
    EXPECT_EQ(Take(), "GdtGlue.newInterstitial inter-2 -> inter0\ninter0.setVideoMuted false\ninter0.load");
    EXPECT_FALSE(gdt->IsInterAdReady());
    Deliver("inter", "onAdLoaded");
    EXPECT_FALSE(GdtSDK::isInterAdLoaded) << "not before the frame";
    world.Step();
    EXPECT_TRUE(gdt->IsInterAdReady());
    gdt->LoadInterAd(true);
    EXPECT_EQ(Take(), "") << "a loaded interstitial is kept";
    gdt->ShowInterAd();
    EXPECT_EQ(Take(), "inter0.show");
    // Showing uses the loaded ad up: the flag falls at once, without waiting for a callback or a
    // frame.
    EXPECT_FALSE(GdtSDK::isInterAdLoaded);
}

TEST_F(GdtSDKTest, TheRewardIsGrantedThroughTheRecordedCallbackOnTheMainThread) {
    int rewarded = 0;
    gdt->ShowRewardVideoAd([&] { ++rewarded; });
    EXPECT_FALSE(GdtSDK::rewardVideoCallBack) << "nothing loaded: the callback is dropped";
    gdt->LoadReardVideoAd(false);
    gdt->LoadReardVideoAd(true);
    Take();
    // The loaded flag also waits for the frame, so the step must come before the readiness check
    // and the show.
    Deliver("reward", "onAdLoaded");
    world.Step();
    ASSERT_TRUE(gdt->IsRewardVideoReady());
    gdt->ShowRewardVideoAd([&] { ++rewarded; });
    EXPECT_EQ(Take(), "reward1.show") << "the second load replaced the first";
    Deliver("reward", "onRewarded");
    EXPECT_EQ(rewarded, 0) << "not on the SDK's thread";
    world.Step();
    EXPECT_EQ(rewarded, 1);
    EXPECT_TRUE(GdtSDK::rewardVideoCallBack) << "the callback stays set";
}

TEST_F(GdtSDKTest, EveryCallbackIsLoggedWithTheAdaptersTag) {
    gdt->LoadInterAd(false);
    gdt->LoadReardVideoAd(false);
    gdt->LoadAndShowBanner();
    EXPECT_NE(Calls().find("GdtGlue.newBanner banner-4 375x60 -> banner2\nbanner2.loadAndShow\n"
                           "UnionAdViewManager.showAdView banner2.view wrap=true"),
              std::string::npos)
        << Calls();
    struct Case {
        const char* kind;
        const char* callback;
        const char* logged;
    };
    // Every case is sent the message "no fill", but only the interstitial's error line repeats it;
    // the reward video's error is logged without it.
    const Case cases[] = {
        {"inter", "onError", "Inter OnError:no fill"},
        {"inter", "onVideoCached", "OnVideoCached"},
        {"inter", "onVideoDetailPageShown", "Inter OnVideoDetailPageShown"},
        {"reward", "onError", "RewardVideo OnError"},
        {"reward", "onRewarded", "RewardVideo OnRewarded"},
        {"banner", "onAdClosed", "Banner OnAdClosed"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the size check proves that one callback writes exactly
        // one line, errors and plain events alike.
        LogCapture log;
        Deliver(c.kind, c.callback, "no fill");
        world.Step();
        ASSERT_EQ(log.All().size(), 1u) << c.callback;
        EXPECT_EQ(log.All()[0].category, GdtSDK::TagForLog);
        EXPECT_EQ(log.All()[0].message, c.logged);
    }
    // Clears the three loads made at the start, leaving only the close call, which must reach the
    // same banner2.
    Take();
    gdt->CloseBannerAdView();
    EXPECT_EQ(Take(), "banner2.close");
}

}  // namespace
}  // namespace torvane
