// The catalogue of titles on Main: its rows in their order, their texts in the player's language, the
// store address a row opens on each channel, and the random pick of another title.
#include "ads/ZelkCatalogue.h"
#include "app/Main.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/RecordingBrowser.h"
#include "services/Localization.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace torvane::test {
namespace {

// Shares one world and one browser that records addresses. The browser is declared before the
// world and so is destroyed after it, which keeps the pointer given to Main valid for as long as
// the world's nodes exist.
class CatalogueTest : public ::testing::Test {
  protected:
    // The shipped string table of `language`, as the player reads it.
    CatalogueTexts TableTexts(const std::string& language) {
        Localization::Setup setup;
        setup.stringsFolder = std::string(TORVANE_SOURCE_DIR) + "/assets/Strings";
        setup.languageOverride = language;
        // The component belongs to the world, and the returned function refers to it, so the texts
        // may be used only while the fixture's world lives. The language in the node name keeps
        // two tables in one test apart.
        auto& texts = world.CreateNode("Localization " + language).AddComponent<Localization>(setup);
        return [&texts](std::string_view key) { return texts.GetString(key); };
    }

    Main& MakeMain(EChannelType channel, CatalogueTexts texts = {}) {
        Main::Setup setup;
        setup.gameType = EGameType::Torvane;
        setup.channelType = channel;
        setup.catalogueTexts = std::move(texts);
        setup.browser = &browser;
        Main& main = world.CreateNode("Main").AddComponent<Main>(std::move(setup));
        // Called directly because these tests never step the world; the lookups below need the
        // rows it fills in. An empty `texts` is enough for a test that puts its own rows in
        // afterwards.
        main.InitZelkGameData();
        return main;
    }

    RecordingBrowser browser;
    World world;
};

TEST_F(CatalogueTest, RowsComeInTheirOrderWithOneMoreOnTheAppleStore) {
    // The order is written as the enum's numeric values, so renumbering EGameType breaks this test
    // as surely as moving a row does.
    const std::vector<int> order{17, 15, 16, 12, 13, 14, 7, 10, 11, 2, 3, 22, 23};
    for (EChannelType channel :
         {EChannelType::GooglePlay, EChannelType::AppleStore, EChannelType::HYKB, EChannelType::CoolApk,
          EChannelType::Game4399, EChannelType::WDJ, EChannelType::TapTap, EChannelType::None}) {
        std::vector<int> expected = order;
        // The extra row comes last: 14 rows on the Apple store, ending in 6, and 13 on the other
        // channels.
        if (channel == EChannelType::AppleStore) expected.push_back(6);
        std::vector<int> got;
        for (const auto& row : BuildZelkCatalogue(channel, TableTexts("English")))
            got.push_back(static_cast<int>(row.gameType));
        EXPECT_EQ(got, expected) << Name(channel);
    }
}

TEST_F(CatalogueTest, EveryOtherTitleHasPagesAndAnIconAndThisGameAndRow22None) {
    // The Apple store is used because its list contains the rows of the other channels plus one,
    // so a single pass covers every title.
    for (const auto& row : BuildZelkCatalogue(EChannelType::AppleStore, TableTexts("English"))) {
        bool bare = row.gameType == EGameType::Torvane || row.gameType == EGameType::Title22;
        EXPECT_FALSE(row.name.empty()) << Name(row.gameType);
        // Comparing empty() with `bare` checks both directions: a normal row must have all five
        // fields filled, and the two bare rows must have none of them.
        for (const std::string* field : {&row.androidUrl, &row.android_TAP_URL, &row.android_3839_URL,
                                         &row.android_COOL_URL, &row.iconName})
            EXPECT_EQ(field->empty(), bare) << Name(row.gameType) << ": " << *field;
        EXPECT_TRUE(row.imagePath.empty());
        if (!bare) {
            // The row holds the icon's name without folder or extension, so both are added here to
            // find the shipped file.
            EXPECT_TRUE(std::filesystem::exists(std::string(TORVANE_SOURCE_DIR) + "/assets/UI/Art/ICON/" +
                                                row.iconName + ".svg"))
                << row.iconName;
        }
    }
}

TEST_F(CatalogueTest, TextsAreThePlayersLanguage) {
    auto chinese = BuildZelkCatalogue(EChannelType::HYKB, TableTexts("Chinese-S"));
    auto english = BuildZelkCatalogue(EChannelType::HYKB, TableTexts("English"));
    // A fatal check, since the loop below uses one index for both lists.
    ASSERT_EQ(chinese.size(), english.size());
    for (std::size_t i = 0; i < chinese.size(); ++i) {
        // This game's name is the same in both languages, so its row has to be left out of the
        // comparison that expects names to differ.
        if (chinese[i].gameType == EGameType::Torvane) {
            EXPECT_EQ(chinese[i].name, "Torvane");
            EXPECT_EQ(english[i].introduce, "Torvane");
            continue;
        }
        EXPECT_NE(chinese[i].name, english[i].name) << Name(chinese[i].gameType);
    }
    // Index 6 is the seventh row of the fixed order 17, 15, 16, 12, 13, 14, 7, which is Title7.
    EXPECT_EQ(english[6].name, "Ember Bakery");
    EXPECT_EQ(chinese[6].name, "余烬面包房");
}

// The address a row opens, by channel and by whether the HYKB store is asked for.
TEST_F(CatalogueTest, StoreAddressByChannel) {
    // Each address is a different word, so the recorded string shows which field was chosen.
    const ZelkGameData row =
        CreateZelkGameData("n", "i", "", "play", "tap", "cool", "kb", "icon", EGameType::Title7);
    struct Case {
        EChannelType channel;
        bool isKB;
        const char* opened;
    };
    // Asking for the HYKB store wins on every listed channel but GooglePlay, which opens its own
    // address both times. Without it, HYKB and CoolApk open their own address and the remaining
    // channels fall back to "tap".
    const Case cases[] = {
        {EChannelType::GooglePlay, false, "play"}, {EChannelType::GooglePlay, true, "play"},
        {EChannelType::HYKB, false, "kb"},         {EChannelType::HYKB, true, "kb"},
        {EChannelType::CoolApk, false, "cool"},    {EChannelType::CoolApk, true, "kb"},
        {EChannelType::AppleStore, false, "tap"},  {EChannelType::AppleStore, true, "kb"},
        {EChannelType::Game4399, false, "tap"},    {EChannelType::Game4399, true, "kb"},
        {EChannelType::WDJ, false, "tap"},         {EChannelType::WDJ, true, "kb"},
        {EChannelType::TapTap, false, "tap"},      {EChannelType::TapTap, true, "kb"},
        {EChannelType::None, false, "tap"},        {EChannelType::None, true, "kb"},
    };
    for (const Case& c : cases) {
        // A new browser for each case, so the comparison with a one-element list also proves that
        // exactly one address was opened.
        RecordingBrowser opened;
        Main::Setup setup;
        setup.channelType = c.channel;
        setup.browser = &opened;
        world.CreateNode("Main").AddComponent<Main>(std::move(setup)).OpenGameOnMarket(&row, c.isKB);
        EXPECT_EQ(opened.Opened(), std::vector<std::string>{c.opened})
            << Name(c.channel) << " isKB " << c.isKB;
    }
}

TEST_F(CatalogueTest, AnAbsentRowOrAnEmptyAddressIsLoggedAndNothingOpens) {
    LogCapture log;
    Main& main = MakeMain(EChannelType::TapTap, TableTexts("English"));
    main.OpenGameOnMarket(nullptr, false);
    // Unlike the null row before it, this row exists but has empty addresses; the present title's
    // row, used by the next call, is just as bare. Each of the three calls must log one error.
    main.OpenGameOnMarket(main.GetZelkGameData(EGameType::Title22), false);
    main.OpenCurGameOnMarket(false);
    EXPECT_TRUE(browser.Opened().empty());
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "data is null");
    EXPECT_EQ(main.curGameData.gameType, EGameType::Torvane) << "the present title's row was recorded";
}

TEST_F(CatalogueTest, LookupsFindTheFirstRowOfATitleOrNothing) {
    Main& main = MakeMain(EChannelType::HYKB, TableTexts("English"));
    ASSERT_NE(main.GetZelkGameData(EGameType::Title7), nullptr);
    EXPECT_EQ(main.GetZelkGameData(EGameType::Title7)->name, "Ember Bakery");
    EXPECT_EQ(main.GetZelkGameData(EGameType::Title6), nullptr) << "only the Apple App Store lists it";
    EXPECT_EQ(main.GetCurZelkGameData().name, "Torvane");
}

TEST_F(CatalogueTest, ARandomTitleIsNeverThisGameAndEveryOtherComesUp) {
    Main& main = MakeMain(EChannelType::HYKB, TableTexts("English"));
    // A fixed seed makes the draws the same on every run, so the test cannot fail by chance now
    // and then.
    SeededRandom random(7);
    world.SetRandom(random);
    std::set<EGameType> seen;
    for (int i = 0; i < 600; ++i) {
        const ZelkGameData* row = main.GetRandomZelkGameData();
        // Fatal, because the next line dereferences the row.
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->gameType, EGameType::Torvane);
        seen.insert(row->gameType);
    }
    // 12 other rows drawn 600 times: missing one has a chance of about 12 * (11/12)^600, nil.
    EXPECT_EQ(seen.size(), 12u);
}

TEST_F(CatalogueTest, ARandomTitleWithoutAnyOtherIsNothingAndEnds) {
    LogCapture log;
    Main& main = MakeMain(EChannelType::HYKB);
    // With this game's row alone, a pick that simply redraws until it finds another title would
    // never return, so the test reaching its end is part of what it checks.
    main.zelkGameDataList = {
        CreateZelkGameData("Torvane", "Torvane", "", "", "", "", "", "", EGameType::Torvane)};
    EXPECT_EQ(main.GetRandomZelkGameData(), nullptr);
    // The empty list is a separate case: there is no row to draw at all. It must log its own
    // error, which makes two.
    main.zelkGameDataList.clear();
    EXPECT_EQ(main.GetRandomZelkGameData(), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
}  // namespace torvane::test
