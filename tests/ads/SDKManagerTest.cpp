// The consent gate in front of every ad and analytics service, the creation of the services in
// their order, and the rotation of rewarded-video and interstitial networks.
#include "RecordingAdServices.h"

#include "ads/SDKManager.h"
#include "ads/UmengSDK.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EstimatedGlyphLayout.h"
#include "engine/ui/Text.h"
#include "platform/MemoryPrefs.h"
#include "progress/UConst.h"
#include "screens/PrivacyUI.h"
#include "services/Localization.h"
#include "support/LogCapture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

namespace torvane::test {
namespace {

using Names = std::vector<std::string>;

// Builds a world holding the texts, a canvas and the consent screen, and lets each test add a
// manager wired to in-memory preferences and a recording factory. A test usually calls Make and
// then Launch, which attaches the screen and asks for the consent, and then presses a button on
// that screen. The outcome is read from three places: the stored consent key, the manager's child
// nodes and the factory's list of requests. Make must come before Launch and Services, since both
// go through the manager pointer it sets.
class SDKManagerTest : public ::testing::Test {
  protected:
    SDKManagerTest() {
        Localization::Setup texts;
        texts.stringsFolder = std::string(TORVANE_SOURCE_DIR) + "/assets/Strings";
        texts.languageOverride = "Chinese-S";
        world.CreateNode("Localization").AddComponent<Localization>(texts);
        Node& canvas = UIManager::CreateRootCanvas(world).GetNode();
        privacy = &PrivacyUI::Build(world, canvas, glyphs);
        world.Step();
    }

    SDKManager& Make(SDKManager::Setup setup) {
        // These two fields are overwritten whatever the caller passed, so the manager writes the
        // consent where the tests read it. A test that wants no factory has to create the manager
        // itself.
        setup.prefs = &prefs;
        setup.services = &services;
        manager = &world.CreateNode("SDKManager").AddComponent<SDKManager>(std::move(setup));
        return *manager;
    }
    static SDKManager::Setup AllServices() {
        SDKManager::Setup setup;
        setup.Admob = setup.VendorAds = setup.Gad = setup.Umeng = setup.TT = true;
        return setup;
    }
    // The service objects under the manager, in their order.
    Names Services() const {
        Names names;
        // Every child node counts as a service here, so a node hung under the manager for another
        // purpose would break the order checks.
        for (const auto& child : manager->GetNode().Children()) names.push_back(child->Name());
        return names;
    }
    // The consent as it would be asked at launch, the screen attached.
    void Launch() {
        manager->SetPrivacyUI(privacy, "同意", "拒绝");
        manager->InitSDKManager();
        world.Step();
    }

    // The preferences, the factory and the glyph layout are declared before the world and so are
    // destroyed after it. The pointers handed to the manager stay valid while the world is torn
    // down.
    MemoryPrefs prefs;
    RecordingAdServices services;
    EstimatedGlyphLayout glyphs;
    World world;
    PrivacyUI* privacy = nullptr;
    // Owned by its node in the world and null until Make has run.
    SDKManager* manager = nullptr;
};

TEST_F(SDKManagerTest, FirstLaunchAsksAndAgreeingStartsEveryServiceOnceInOrder) {
    Make(AllServices());
    Launch();
    ASSERT_TRUE(privacy->IsShow());
    EXPECT_EQ(privacy->okText->text, "同意");
    EXPECT_EQ(privacy->cancelText->text, "拒绝");
    EXPECT_TRUE(Services().empty()) << "nothing runs before the consent";
    EXPECT_TRUE(services.asked.empty());

    privacy->okButton->Press();
    world.Step();
    EXPECT_EQ(prefs.GetInt(UConst::Key_Show_Privacy, 0), 1);
    EXPECT_FALSE(privacy->IsShow());
    const Names order{"AdmobSDK", "VendorAdsSDK", "GdtSDK", "UMengSDK", "TTSDK"};
    EXPECT_EQ(Services(), order);
    // Five nodes but three requests: the GdtSDK and TTSDK nodes are created without asking the
    // factory for anything.
    EXPECT_EQ(services.asked, (Names{"Admob on AdmobSDK", "VendorAds on VendorAdsSDK", "Umeng on UMengSDK"}));

    // A second gate call in the same launch must not start any network twice.
    manager->InitSDKManager();
    world.Step();
    EXPECT_EQ(Services(), order);
    EXPECT_EQ(services.asked.size(), 3u);
}

TEST_F(SDKManagerTest, AgreedBeforeSkipsTheConsentAndStartsAtOnce) {
    prefs.SetInt(UConst::Key_Show_Privacy, 1);
    // Only two switches are set. The others keep their defaults, and the two nodes expected below
    // show that those are off.
    SDKManager::Setup setup;
    setup.Gad = setup.TT = true;
    Make(setup);
    Launch();
    EXPECT_FALSE(privacy->IsShow());
    // Holders only: no adapter is asked for.
    EXPECT_EQ(Services(), (Names{"GdtSDK", "TTSDK"}));
    EXPECT_TRUE(services.asked.empty());
}

TEST_F(SDKManagerTest, RefusingOnTheDesktopKeepsTheConsentUpAndStartsNothing) {
    Make(AllServices());
    Launch();
    privacy->cancelButton->Press();
    world.Step();
    EXPECT_TRUE(privacy->IsShow());
    // HasKey tells a refusal that stored nothing from one that stored a zero, which GetInt with a
    // default of 0 could not.
    EXPECT_FALSE(prefs.HasKey(UConst::Key_Show_Privacy));
    EXPECT_TRUE(Services().empty());

    privacy->okButton->Press();  // the player can still agree
    world.Step();
    EXPECT_EQ(Services().size(), 5u);
}

TEST_F(SDKManagerTest, RefusingWhereTheGameCanQuitEndsIt) {
    int quits = 0;
    SDKManager::Setup setup = AllServices();
    // This callback is what sets the case apart from the desktop one: with it the refusal ends the
    // game, without it the consent stays up.
    setup.quitApplication = [&quits] { ++quits; };
    Make(setup);
    Launch();
    privacy->cancelButton->Press();
    // No frame is stepped after the press, so the quit has to be called from within the button's
    // own action.
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(prefs.HasKey(UConst::Key_Show_Privacy)) << "the next launch asks again";
    EXPECT_TRUE(Services().empty());
}

TEST_F(SDKManagerTest, AConsentAskedBeforeTheScreenExistsIsShownWhenItArrives) {
    Make(AllServices());
    // Launch is not used because it attaches the screen first. Here the request has to be
    // remembered until SetPrivacyUI supplies a screen to show it on.
    manager->InitSDKManager();  // at the first start, before the main scene is built
    EXPECT_TRUE(manager->ConsentPending());
    EXPECT_FALSE(privacy->IsShow());
    manager->SetPrivacyUI(privacy, "同意", "拒绝");
    world.Step();
    EXPECT_TRUE(privacy->IsShow());
    privacy->okButton->Press();
    EXPECT_FALSE(manager->ConsentPending());
    EXPECT_EQ(Services().size(), 5u);
}

TEST_F(SDKManagerTest, TheDesktopAddsNoAdapterAndAnInertAnalyticsComponent) {
    SDKManager::Setup setup = AllServices();
    setup.prefs = &prefs;
    manager = &world.CreateNode("SDKManager").AddComponent<SDKManager>(setup);  // no factory: the desktop's
    // Stored after the manager was created but before the gate is called, so the test also
    // requires the consent to be read at the gate and not at creation.
    prefs.SetInt(UConst::Key_Show_Privacy, 1);
    manager->InitSDKManager();
    world.Step();
    EXPECT_EQ(Services().size(), 5u);
    // Comparing the two booleans checks both directions: the UMengSDK node must have the component
    // and each other node must not.
    for (const auto& child : manager->GetNode().Children())
        EXPECT_EQ(child->GetComponent<UmengSDK>() != nullptr, child->Name() == "UMengSDK") << child->Name();
}

TEST_F(SDKManagerTest, ShowingRecordsTheCallbackNeverCallsItAndWalksTheRotation) {
    SDKManager::Setup setup;
    setup.rewardVideoQueue = {EADType::Gad, EADType::TT, EADType::Gad};
    setup.interQueue = {EADType::TT, EADType::Admob};
    Make(setup);
    int rewarded = 0;
    for (int i = 0; i < 4; ++i) {
        // Asking for readiness must not move the rotation. If it did, four checks and four
        // requests would leave the index at 8 mod 3 = 2 and not at 1.
        EXPECT_TRUE(manager->IsRewardVideoReady());
        manager->ShowRewardVideo([&rewarded] { ++rewarded; });
    }
    EXPECT_EQ(rewarded, 0) << "no advert is shown, so no reward is granted";
    EXPECT_TRUE(manager->rewardVideoCallBack) << "the last request's callback is kept";
    // The index names the entry to be taken next: four requests over three entries give 4 mod 3 =
    // 1, which is TT.
    EXPECT_EQ(manager->curRewardVideoIndex, 1) << "after Gad, TT, Gad the fourth request took Gad again";

    std::vector<EADType> inter;
    for (int i = 0; i < 3; ++i) inter.push_back(manager->GetNextInterType());
    EXPECT_EQ(inter, (std::vector<EADType>{EADType::TT, EADType::Admob, EADType::TT}));
}

TEST_F(SDKManagerTest, ARewardVideoRotationWalksGadTTGadThenGadAgain) {
    SDKManager::Setup setup;
    setup.rewardVideoQueue = {EADType::Gad, EADType::TT, EADType::Gad};
    Make(setup);
    std::vector<EADType> picked;
    for (int i = 0; i < 4; ++i) picked.push_back(manager->GetNextRewardVideoType());
    // Gad stands at both ends of the queue, so the wrap from the third pick to the fourth gives it
    // twice in a row.
    EXPECT_EQ(picked, (std::vector<EADType>{EADType::Gad, EADType::TT, EADType::Gad, EADType::Gad}));
}

TEST_F(SDKManagerTest, AnEmptyQueueGivesNoNetworkAndIsNotReady) {
    LogCapture log;
    // The default setup has empty queues, so a pick has no entry to take and has to answer None
    // and log an error.
    Make({});
    EXPECT_EQ(manager->GetNextInterType(), EADType::None);
    EXPECT_FALSE(manager->IsRewardVideoReady());
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
}  // namespace torvane::test
