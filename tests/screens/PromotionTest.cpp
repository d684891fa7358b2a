// The start screen's "More Games" opens the promotion carousel; its arrows walk the entries and wrap
// round at both ends; its button opens the entry's page and closes the carousel.
#include "SceneFixture.h"

#include "ads/AdsPanel.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "ui/BackgroundFitter.h"
#include "ui/UIManager.h"

namespace torvane::test {
namespace {

class PromotionTest : public SceneFixture {
  protected:
    // Opens the carousel from the start screen with the random draw picking entry `first`.
    AdsPanel& OpenCarousel(int first) {
        Build();
        random = std::make_unique<ScriptedRandom>(std::vector<double>{static_cast<double>(first)});
        world.SetRandom(*random);
        Tap(*scene.startUI->otherGameBtn);
        auto* ads = Singleton<UIManager>::Instance(world).GetPanel<AdsPanel>("AdsPanel");
        EXPECT_TRUE(ads && ads->IsShow());
        return *ads;
    }
    static std::string Picture(AdsPanel& ads) {
        return ads.background->GetNode().GetComponent<Image>()->sprite;
    }

    std::unique_ptr<ScriptedRandom> random;
};

TEST_F(PromotionTest, MoreGamesOpensTheCarouselAtTheDrawnEntry) {
    AdsPanel& ads = OpenCarousel(1);
    EXPECT_EQ(ads.curIndex, 1);
    EXPECT_EQ(Picture(ads), "UI/Art/AdsImage/QQ");
    EXPECT_EQ(ads.freeButtonText->text, "加群");
    EXPECT_EQ(random->DrawsLeft(), 0u);
}

TEST_F(PromotionTest, ArrowsWrapRoundBothWays) {
    AdsPanel& ads = OpenCarousel(1);
    Tap(*ads.rightButton);  // next from the last entry
    EXPECT_EQ(ads.curIndex, 0);
    EXPECT_EQ(Picture(ads), "UI/Art/AdsImage/Title7");
    EXPECT_EQ(ads.freeButtonText->text, "免费玩");
    Tap(*ads.leftButton);  // previous from the first
    EXPECT_EQ(ads.curIndex, 1);
    EXPECT_EQ(Picture(ads), "UI/Art/AdsImage/QQ");
    Tap(*ads.leftButton);
    EXPECT_EQ(ads.curIndex, 0);
}

TEST_F(PromotionTest, TheButtonOpensTheEntrysPageAndClosesTheCarousel) {
    struct Case {
        int entry;
        std::string opened;
    };
    for (const Case& c : {Case{0, "https://taptap.test/title7"}, Case{1, "https://qun.test/join"}}) {
        SCOPED_TRACE(c.entry);
        AdsPanel& ads = OpenCarousel(c.entry);
        Handle<AdsPanel> panel(&ads);
        Tap(*ads.freePlayButton);
        Step();
        EXPECT_EQ(browser.Opened().back(), c.opened);
        EXPECT_FALSE(panel.IsAlive()) << "the carousel closes";
    }
}

TEST_F(PromotionTest, AnEntryWithoutAnAddressOpensNothing) {
    LogCapture log;
    promotedTitleUrl.clear();
    AdsPanel& ads = OpenCarousel(0);
    Tap(*ads.freePlayButton);
    EXPECT_TRUE(browser.Opened().empty());
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(PromotionTest, TheCloseButtonHidesTheCarousel) {
    AdsPanel& ads = OpenCarousel(0);
    Tap(*ads.closeBtn);
    EXPECT_FALSE(ads.IsShow());
    EXPECT_TRUE(scene.startUI->IsShow());
}

}  // namespace
}  // namespace torvane::test
