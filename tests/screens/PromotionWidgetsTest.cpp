// The catalogue's list item, the QQ-group button, the sliding advert message and the value chart.
#include "SceneFixture.h"

#include "ads/CuruePanel.h"
#include "ads/JoinQQ.h"
#include "ads/MessageAdsTweenUI.h"
#include "ads/ZelkCatalogue.h"
#include "ads/ZelkGameItem.h"
#include "app/Main.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenPosition.h"
#include "screens/Layout.h"
#include "ui/UIManager.h"

namespace torvane::test {
namespace {

// Puts the small promotion widgets on a built scene and checks what they show and where a press
// leads. Build comes first, because the widgets hang under the start screen's node. The list item
// also needs a Main, whose channel decides between the store app and a page in the shared browser,
// which keeps a record of the pages opened. The chart instead takes its values from a scripted
// random source that has to be in place before its node is activated.
class PromotionWidgetsTest : public SceneFixture {
  protected:
    // Installs a new Main as the singleton at each call, so a test can change channel without
    // rebuilding the scene. An item pressed afterwards is judged by the latest one.
    Main& MakeMain(EChannelType channel) {
        Main::Setup setup;
        setup.gameType = EGameType::Torvane;
        setup.channelType = channel;
        setup.browser = &browser;
        Main& main = world.CreateNode("Main").AddComponent<Main>(std::move(setup));
        Singleton<Main>::SetInstance(main);
        return main;
    }
    // Init hands over the data before Step, so the item's first frame already runs with its title
    // and addresses.
    ZelkGameItem& MakeItem() {
        auto* item =
            Singleton<UIManager>::Instance(world).GetGameItem<ZelkGameItem>(scene.startUI->GetNode());
        EXPECT_NE(item, nullptr);
        item->Init(row);
        Step();
        return *item;
    }

    // Each page address is a different word, so the one that opens tells which field the press
    // chose.
    const ZelkGameData row =
        CreateZelkGameData("铜风筝", "放飞", "", "play", "tap", "cool", "kb", "Title6", EGameType::Title6);
};

TEST_F(PromotionWidgetsTest, AnItemShowsItsTitle) {
    Build();
    MakeMain(EChannelType::HYKB);
    ZelkGameItem& item = MakeItem();
    EXPECT_EQ(item.name->text, "铜风筝");
    EXPECT_EQ(item.introduce->text, "放飞");
    EXPECT_EQ(item.icon->sprite, "UI/Art/ICON/Title6");
    EXPECT_EQ(item.adText->text, "广告");
    EXPECT_EQ(item.GetNode().Parent(), &scene.startUI->GetNode());
}

// Where a press leads, by channel and by whether the item asks for the store app.
TEST_F(PromotionWidgetsTest, AnItemOpensItsTitleInTheStoreAppOrItsPage) {
    struct Case {
        EChannelType channel;
        bool isKb;
        const char* opened;  // in the browser; "app" for the store app
    };
    // isKb leads to the app only on HYKB and TapTap; AppleStore and GooglePlay open their page
    // even with it set. With it off, HYKB falls to its own page, "kb".
    const Case cases[] = {
        {EChannelType::HYKB, true, "app"},        {EChannelType::HYKB, false, "kb"},
        {EChannelType::TapTap, true, "app"},      {EChannelType::AppleStore, true, "tap"},
        {EChannelType::GooglePlay, true, "play"}, {EChannelType::CoolApk, false, "cool"},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.channel)) + (c.isKb ? " isKb" : ""));
        Main& main = MakeMain(c.channel);
        std::vector<std::string> opened;
        // App launches go into the same list as the browser's pages, so comparing with a single
        // entry also shows that a press never opens both.
        main.openOnHYKBApp = [&opened](EGameType type) {
            opened.push_back("app " + std::string(Name(type)));
        };
        ZelkGameItem& item = MakeItem();
        item.isKb = c.isKb;
        // The browser's history carries over from case to case, so only the entries added by this
        // press count.
        std::size_t before = browser.Opened().size();
        Tap(*item.btn);
        for (std::size_t i = before; i < browser.Opened().size(); ++i) opened.push_back(browser.Opened()[i]);
        EXPECT_EQ(opened, std::vector<std::string>{c.opened == std::string("app") ? "app Title6" : c.opened});
        // Removed before the next round, so that the next tap meets only its own item.
        item.GetNode().Destroy();
        Step();
    }
}

TEST_F(PromotionWidgetsTest, WithoutTheStoreAppTheTitlesStorePageOpens) {
    Build();
    MakeMain(EChannelType::HYKB);
    ZelkGameItem& item = MakeItem();
    // openOnHYKBApp is left unset here. The same channel and isKb reach the app in the table
    // above, so the missing callback alone sends the press to the page.
    item.isKb = true;
    Tap(*item.btn);
    EXPECT_EQ(browser.Opened(), std::vector<std::string>{"kb"});
}

TEST_F(PromotionWidgetsTest, TheQQButtonOpensTheGroupPage) {
    Build();
    auto parts = layout::AddButton(world, scene.startUI->GetNode(), "JoinQQ", "UI/Art/UI/ButtonRound",
                                   {0.5f, 0.5f}, {120, 120}, {0, 0});
    auto& join = parts.button->GetNode().AddComponent<JoinQQ>();
    join.btn = parts.button;
    join.browser = &browser;
    join.qqGroupPage = "https://qun.test/join";
    Step();
    Tap(*parts.button);
    EXPECT_EQ(browser.Opened(), std::vector<std::string>{"https://qun.test/join"});
}

TEST_F(PromotionWidgetsTest, TheAdvertMessageRestsAtItsStartAndSlidesInWhenShown) {
    Build();
    auto* message =
        Singleton<UIManager>::Instance(world).GetPanel<MessageAdsTweenUI>(MessageAdsTweenUI::kName);
    ASSERT_NE(message, nullptr);
    Step();
    TweenPosition& tween = *message->tweenPosition;
    // Widens the anchored position with z = 0 so that it can be compared with fromPos and toPos.
    auto at = [&tween] {
        Vec2 p = tween.GetNode().GetComponent<RectTransform>()->anchoredPosition;
        return Vec3{p.x, p.y, 0};
    };
    EXPECT_FALSE(tween.Enabled());
    EXPECT_EQ(at(), message->fromPos);
    message->Show();
    // The extra 0.1 s carries the clock past the end of the slide, so the exact end position can
    // be expected.
    StepSeconds(tween.duration + 0.1);
    EXPECT_EQ(at(), message->toPos);
    Tap(*message->adsBtn);
    EXPECT_TRUE(message->IsShow()) << "the advert's button only informs";
    Tap(*message->closeBtn);
    EXPECT_FALSE(message->IsShow());
}

TEST_F(PromotionWidgetsTest, TheChartDrawsOneBarPerValue) {
    Build();
    world.Templates().Register("Test/Bar", [](World& w, Node& parent) -> Node& {
        Node& bar = w.CreateNode("Bar", &parent);
        auto& item = bar.AddComponent<CurueItem>();
        bar.AddComponent<RectTransform>();
        Node& fill = w.CreateNode("Fill", &bar);
        // The fill starts 6 wide with no height. The chart sets the height, and the width check
        // below would notice if it touched the other axis.
        fill.AddComponent<RectTransform>(Vec2{6, 0});
        item.barImage = &fill.AddComponent<Image>(Color{1, 1, 1, 1});
        item.indexText = &w.CreateNode("Index", &bar).AddComponent<Text>("", 12);
        return bar;
    });
    Node& node = world.CreateNode("Chart", &scene.startUI->GetNode());
    // Kept inactive while the fields and the random source are set, so the chart cannot start half
    // wired.
    node.SetActive(false);
    node.AddComponent<RectTransform>();
    auto& chart = node.AddComponent<CuruePanel>();
    chart.grid = &node.AddComponent<GridLayoutGroup>(Vec2{6, 200}, Vec2{1, 0}, 100);
    chart.itemObj = {"Test/Bar"};
    chart.times = 2;
    chart.barColor = Color{0, 1, 0, 1};
    // One draw per bar and filling: the first hundred serve the start, the second the U key.
    // Heights are value * times, so bar 0 goes from (0 + 9) * 2 = 18 to (0 + 1) * 2 = 2, and bar
    // 99 from 108 * 2 = 216 to 100 * 2 = 200.
    std::vector<double> draws(100, 9);  // value i = i + 9
    draws.insert(draws.end(), 100, 1);  // then i + 1
    ScriptedRandom random(draws);
    world.SetRandom(random);
    node.SetActive(true);
    Step();
    ASSERT_EQ(chart.itemList.size(), 100u);
    auto height = [&](int i) {
        return chart.itemList[i]->barImage->GetNode().GetComponent<RectTransform>()->sizeDelta;
    };
    EXPECT_EQ(chart.itemList[0]->indexText->text, "1");
    EXPECT_EQ(chart.itemList[99]->indexText->text, "100");
    EXPECT_FLOAT_EQ(height(0).y, 18);
    EXPECT_FLOAT_EQ(height(99).y, 216);
    EXPECT_FLOAT_EQ(height(99).x, 6) << "a bar keeps its width";
    chart.OnKeyDown(Key::U);
    EXPECT_FLOAT_EQ(height(0).y, 2);
    EXPECT_FLOAT_EQ(height(99).y, 200);
    // Two values for a hundred bars. Had they been taken, bar 0 would now be 5 * 2 = 10 high.
    chart.UpdateItems({5, 5});
    EXPECT_FLOAT_EQ(height(0).y, 2) << "a different number of values changes nothing";
}

}  // namespace
}  // namespace torvane::test
