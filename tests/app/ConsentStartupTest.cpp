// The consent at launch: a first start shows it over the start screen once the main scene is up and
// starts no ad or analytics service until the player agrees; a later start skips it.
#include "ShellFixture.h"

#include "../ads/RecordingAdServices.h"
#include "ads/SDKManager.h"
#include "app/Main.h"
#include "engine/Singleton.h"
#include "engine/ui/Button.h"
#include "platform/StoreApp.h"
#include "progress/UConst.h"
#include "screens/PrivacyUI.h"
#include "screens/RateUsPanel.h"
#include "screens/StartUI.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::ShellFixture;

std::vector<std::string> Services(World& world) {
    std::vector<std::string> names;
    for (const auto& child : Singleton<SDKManager>::Instance(world).GetNode().Children())
        names.push_back(child->Name());
    return names;
}

TEST(ConsentStartupTest, AFirstStartAsksAndAgreeingStartsTheServicesOnce) {
    ShellFixture f;
    test::RecordingAdServices services;
    ShellSetup setup = f.Setup(nullptr);
    setup.adServices = &services;
    setup.settings.adsAdmob = setup.settings.adsVendorAds = setup.settings.adsTT = true;
    f.Launch(std::move(setup));
    ASSERT_TRUE(f.RunUntilGame());
    f.world.Step();
    PrivacyUI& consent = *f.shell->Game()->privacyUI;
    ASSERT_TRUE(consent.IsShow());
    Node& startScreen = f.shell->Game()->startUI->GetNode();
    ASSERT_EQ(consent.GetNode().Parent(), startScreen.Parent());
    EXPECT_GT(consent.GetNode().SiblingIndex(), startScreen.SiblingIndex())
        << "the start screen covers the consent";
    EXPECT_EQ(Singleton<Main>::Instance(f.world).curGameData.gameType, EGameType::Torvane)
        << "the consent took the game's name from the catalogue";
    EXPECT_TRUE(Services(f.world).empty());

    consent.okButton->Press();
    f.world.Step();
    EXPECT_EQ(f.prefs.GetInt(UConst::Key_Show_Privacy, 0), 1);
    EXPECT_FALSE(consent.IsShow());
    EXPECT_EQ(Services(f.world),
              (std::vector<std::string>{"AdmobSDK", "VendorAdsSDK", "GdtSDK", "UMengSDK", "TTSDK"}));
    EXPECT_EQ(services.asked.size(), 3u);
}

TEST(ConsentStartupTest, ALaterStartSkipsTheConsent) {
    ShellFixture f;
    f.prefs.SetInt(UConst::Key_Show_Privacy, 1);
    f.Launch(f.Setup(nullptr));
    f.world.StepFrames(2);
    EXPECT_EQ(Services(f.world), (std::vector<std::string>{"GdtSDK", "UMengSDK"})) << "started with Main";
    ASSERT_TRUE(f.RunUntilGame());
    f.world.Step();
    EXPECT_FALSE(f.shell->Game()->privacyUI->IsShow());
    EXPECT_TRUE(f.shell->Game()->startUI->IsShow());
}

// The rating opens this game through the catalogue: its market page on the two big stores, the HYKB
// store app on every other channel.
TEST(ConsentStartupTest, TheRatingOpensThisGameWhereItsChannelSells) {
    for (EChannelType channel : {EChannelType::GooglePlay, EChannelType::HYKB, EChannelType::None}) {
        SCOPED_TRACE(std::string(Name(channel)));
        test::LogCapture log;
        ShellFixture f;
        f.prefs.SetInt(UConst::Key_Show_Privacy, 1);
        ShellSetup setup = f.Setup(nullptr);
        setup.settings.channelType = channel;
        f.Launch(std::move(setup));
        ASSERT_TRUE(f.RunUntilGame());
        std::vector<EGameType> inApp;
        Singleton<Main>::Instance(f.world).openOnHYKBApp = [&inApp](EGameType type) {
            inApp.push_back(type);
        };
        f.shell->Game()->rateUsPanel->rateAction();
        bool bigStore = channel == EChannelType::GooglePlay;
        EXPECT_EQ(inApp, bigStore ? std::vector<EGameType>{} : std::vector<EGameType>{EGameType::Torvane});
        // This game's own row has no page of its own: asked for one, it is logged and nothing opens.
        bool logged = false;
        for (const auto& line : log.Errors()) logged |= line.find("has no store page") != std::string::npos;
        EXPECT_EQ(logged, bigStore);
    }
}

// The catalogue's rows of HYKB titles open through the store's own opener, with the store's id.
TEST(ConsentStartupTest, ACatalogueTitleOpensInTheStoreAppUnderItsStoreId) {
    struct RecordingStoreApp : StoreApp {
        std::vector<std::string> opened;
        void OpenOnHYKB(const std::string& gameId) override { opened.push_back(gameId); }
    } storeApp;
    ShellFixture f;
    f.prefs.SetInt(UConst::Key_Show_Privacy, 1);
    ShellSetup setup = f.Setup(nullptr);
    setup.store.storeApp = &storeApp;
    f.Launch(std::move(setup));
    ASSERT_TRUE(f.RunUntilGame());
    Main& main = Singleton<Main>::Instance(f.world);
    const ZelkGameData* title = main.GetZelkGameData(EGameType::Title7);
    ASSERT_NE(title, nullptr);
    main.OpenInStoreApp(*title);
    EXPECT_EQ(storeApp.opened, std::vector<std::string>{"41207"});
}

}  // namespace
}  // namespace torvane
