// The localization service: which table the system language picks, the command-line override, what
// SetLanguage does with a bad name, lookups of missing keys, format texts, and the committed tables.
#include "services/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "engine/World.h"
#include "platform/FixedSystemLocale.h"
#include "platform/TempFolder.h"
#include "support/LogCapture.h"

namespace torvane {
namespace {

// Small tables that tell at a glance which one is loaded.
std::vector<Localization::TextAsset> Tables() {
    // Each table differs in a way some test relies on: OnlySimplified is in the first table alone,
    // so a leftover after a switch would show. Pair takes its arguments in reverse order. Broken
    // holds a name instead of a number, an index past a single argument and an unclosed brace.
    return {
        {"Chinese-S", "Which = 简体\nOnlySimplified = 只有简体\nCardCollectCoin = 经验卡{0}级\n"},
        {"Chinese-T", "Which = 繁體\nCardCollectCoin = 經驗卡{0}級\n"},
        {"English", "Which = English\nCardCollectCoin = Coin level {0}\nPair = {1} before {0}\nBroken = {x} {1} {0\n"},
    };
}

// Holds the world and the fake system language for one test. Members are destroyed in reverse
// order, so the world and its components go before the locale they were given a pointer to.
class LocalizationTest : public testing::Test {
  protected:
    // Builds the component from in-memory tables, so no folder is read. An empty override stands
    // for no command-line choice. The returned reference points into the world, and calling this
    // again in one test adds another node beside the earlier one.
    Localization& Create(std::string_view localeName, std::string languageOverride = {},
                         std::vector<Localization::TextAsset> languages = Tables()) {
        // Has to come before the address is taken below, because an empty optional holds no object
        // to point to. A later call replaces the locale in the same storage.
        locale.emplace(localeName);
        Localization::Setup setup;
        setup.languages = std::move(languages);
        setup.locale = &*locale;
        setup.languageOverride = std::move(languageOverride);
        return world.CreateNode("Localization").AddComponent<Localization>(std::move(setup));
    }

    // Optional because the locale name is known only when a test calls Create.
    std::optional<FixedSystemLocale> locale;
    World world;
};

// One row: the system locale, the table it should pick, the text that proves the table's content
// was loaded, and the language name expected in the log.
struct ChoiceCase {
    const char* locale;
    const char* table;
    const char* which;
    const char* platformName;
};

// Locales without a table of their own, such as ja_JP, and unusable names such as the empty one
// and C end up on English. The platform name is checked apart from the table: zh and zh_CN both
// load Chinese-S but are logged as Chinese and ChineseSimplified.
TEST_F(LocalizationTest, SystemLanguagePicksTheTableOnceAtCreation) {
    const std::vector<ChoiceCase> cases = {
        {"zh_CN", "Chinese-S", "简体", "ChineseSimplified"},
        {"zh_SG", "Chinese-S", "简体", "ChineseSimplified"},
        {"zh", "Chinese-S", "简体", "Chinese"},
        {"zh_TW", "Chinese-T", "繁體", "ChineseTraditional"},
        {"zh_HK", "Chinese-T", "繁體", "ChineseTraditional"},
        {"ja_JP", "English", "English", "Japanese"},
        {"en_US", "English", "English", "English"},
        {"", "English", "English", "Unknown"},
        {"C", "English", "English", "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Must exist before Create, since the language is logged during creation. A fresh capture
        // per row keeps earlier rows out of the exact comparison below.
        test::LogCapture log;
        Localization& localization = Create(c.locale);
        EXPECT_EQ(localization.CurrentLanguage(), c.table);
        EXPECT_EQ(localization.GetString("Which"), c.which);
        // Comparing the whole list also proves that the language is logged once; a second info
        // line would fail the row.
        EXPECT_EQ(log.Messages(Log::Level::Info),
                  std::vector<std::string>{std::string("language :") + c.platformName});
        EXPECT_TRUE(log.Messages(Log::Level::Error).empty());
    }
}

// The locale zh_CN alone would load Chinese-S, so an English result can come only from the
// override.
TEST_F(LocalizationTest, CommandLineTableWinsOverTheSystemLanguage) {
    Localization& localization = Create("zh_CN", "English");
    EXPECT_EQ(localization.CurrentLanguage(), "English");
    EXPECT_EQ(localization.GetString("Which"), "English");
}

// Names must match a table exactly, including case: Chinese-s does not find Chinese-S. The locale
// is zh_TW so that the fallback gives Chinese-T, which can't be mistaken for a plain English
// default.
TEST_F(LocalizationTest, CommandLineNameWithoutATableFallsBackToTheSystemLanguage) {
    for (const char* name : {"Klingon", "english", "Chinese-s"}) {
        SCOPED_TRACE(name);
        test::LogCapture log;
        Localization& localization = Create("zh_TW", name);
        EXPECT_EQ(localization.CurrentLanguage(), "Chinese-T");
        auto errors = log.Messages(Log::Level::Error);
        // Stops the test here on a wrong count, because the next line reads the first element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
    }
}

// Covers an unknown name, wrong case, a trailing space and an empty name. Both the reported
// language and the texts are checked, so a call that cleared the table before finding no match
// would fail.
TEST_F(LocalizationTest, SetLanguageWithANameWithoutATableChangesNothing) {
    Localization& localization = Create("en_US");
    for (const char* name : {"French", "english", "ENGLISH", "Chinese-S ", ""}) {
        SCOPED_TRACE(name);
        localization.SetLanguage(name);
        EXPECT_EQ(localization.CurrentLanguage(), "English");
        EXPECT_EQ(localization.GetString("Which"), "English");
        // GetString returns the text as written, with its placeholders unfilled; filling them is
        // the work of GetFormatString.
        EXPECT_EQ(localization.GetString("Pair"), "{1} before {0}");
    }
}

// The new table has two keys, Which and CardCollectCoin. Had the old entries been kept,
// OnlySimplified would still read and the dictionary would hold three.
TEST_F(LocalizationTest, SetLanguageReplacesTheTextsRatherThanAddingToThem) {
    Localization& localization = Create("zh_CN");
    EXPECT_EQ(localization.GetString("OnlySimplified"), "只有简体");
    localization.SetLanguage("Chinese-T");
    EXPECT_EQ(localization.GetString("Which"), "繁體");
    EXPECT_EQ(localization.GetString("OnlySimplified"), "");
    EXPECT_EQ(localization.CurLanguageDic().size(), 2u);
}

// Table names need not be unique. The duplicate goes at the end of the list, so a search that let
// the last match win would read "second English".
TEST_F(LocalizationTest, FirstTableOfAGivenNameIsTheOneLoaded) {
    auto tables = Tables();
    tables.push_back({"English", "Which = second English\n"});
    Localization& localization = Create("en_US", {}, tables);
    EXPECT_EQ(localization.GetString("Which"), "English");
}

// A plain lookup gives empty text for a missing key, unlike GetFormatString, which falls back to
// the key itself.
TEST_F(LocalizationTest, MissingKeyReadsAsEmptyTextNotAsTheKey) {
    Localization& localization = Create("en_US");
    EXPECT_EQ(localization.GetString("r_score"), "");
    EXPECT_EQ(localization.GetString(""), "");
    EXPECT_EQ(localization.GetString("which"), "") << "keys are case-sensitive";
}

// One call: the key, the arguments by index, and the finished text. The views point to string
// literals, which live as long as the program.
struct FormatCase {
    const char* key;
    std::vector<std::string_view> args;
    const char* expected;
};

// The number in a placeholder is the index of the argument, so Pair, "{1} before {0}", with a and
// b gives "b before a". Without a text the key becomes the format: "Missing{0}" with 7 gives
// "Missing7". Arguments without a placeholder are ignored.
TEST_F(LocalizationTest, GetFormatStringFillsTheTextOrElseTheKeyItself) {
    Localization& localization = Create("en_US");
    const std::vector<FormatCase> cases = {
        {"CardCollectCoin", {"7"}, "Coin level 7"},
        {"Pair", {"a", "b"}, "b before a"},
        {"Which", {}, "English"},
        {"Which", {"unused"}, "English"},
        {"Missing{0}", {"7"}, "Missing7"},
        {"No{1}Such{0}", {"x", "y"}, "NoySuchx"},
        {"Missing", {}, "Missing"},
        // A translator's slip costs only the broken placeholders, which show as written.
        {"Broken", {"7"}, "{x} {1} {0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        test::LogCapture log;
        // The explicit span passes a list whose length varies by row; the calls after the loop
        // pass separate values instead.
        EXPECT_EQ(localization.GetFormatString(c.key, std::span<const std::string_view>(c.args)), c.expected);
        // A fixed text whose key is missing shows the key; the log says which one it was.
        bool missing = !localization.CurLanguageDic().contains(c.key);
        auto errors = log.Errors();
        bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find("no text for key " + std::string(c.key)) != std::string::npos;
        });
        // Checks both directions: a missing key must be named, and a key that exists must not be.
        // Broken is in the table, so its bad placeholders must not be reported as a missing text.
        EXPECT_EQ(named, missing) << testing::PrintToString(errors);
    }
    // Arguments of any kind are given in their text form.
    EXPECT_EQ(localization.GetFormatString("CardCollectCoin", 3), "Coin level 3");
    // 1.5 is argument 0 and x is argument 1, so x comes first in the result.
    EXPECT_EQ(localization.GetFormatString("Pair", 1.5, "x"), "x before 1.5");
    EXPECT_EQ(localization.GetFormatString("Missing{0}", std::string("s")), "Missings");
}

TEST_F(LocalizationTest, RepeatedKeyKeepsItsFirstTextAndTheLinesAfterIt) {
    test::LogCapture log;
    Localization& localization = Create("en_US", {}, {{"English", "A = first\nA = second\nB = after\n"}});
    EXPECT_EQ(localization.GetString("A"), "first");
    EXPECT_EQ(localization.GetString("B"), "after");
    auto errors = log.Messages(Log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"A\""), std::string::npos) << errors[0];
}

// Runs on the tables shipped with the source tree, so a mistake made while editing one of them
// fails here. No languages are set, which makes the component read them from the folder.
TEST(LocalizationAssetsTest, CommittedTablesLoadAndEachCanBeChosen) {
    World world;
    FixedSystemLocale locale("en_US");
    test::LogCapture log;
    Localization::Setup setup;
    setup.stringsFolder = TORVANE_SOURCE_DIR "/assets/Strings";
    setup.locale = &locale;
    Localization& localization = world.CreateNode("Localization").AddComponent<Localization>(setup);
    // Checked before any switch, so an error here comes from loading the tables or picking the
    // first language.
    EXPECT_TRUE(log.Messages(Log::Level::Error).empty());

    // The loop below indexes Languages() by positions of kTableNames, so the counts must agree
    // before it runs.
    ASSERT_EQ(localization.Languages().size(), Localization::kTableNames.size());
    std::vector<std::string> titles;
    for (size_t i = 0; i < Localization::kTableNames.size(); ++i) {
        std::string_view name = Localization::kTableNames[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(localization.Languages()[i].name, name);
        localization.SetLanguage(name);
        EXPECT_EQ(localization.CurrentLanguage(), name);
        titles.push_back(localization.GetString("HightScore"));
        EXPECT_FALSE(titles.back().empty());
        // A missing key would give back "CardCollectCoin", which has no 5 in it, so the first
        // check catches a lost entry as well as a lost placeholder.
        std::string collected = localization.GetFormatString("CardCollectCoin", 5);
        EXPECT_NE(collected.find('5'), std::string::npos) << collected;
        EXPECT_EQ(collected.find("{0}"), std::string::npos) << collected;
    }
    // The indices follow the order of kTableNames: 0 is Chinese-S, 1 is Chinese-T and 2 is
    // English.
    EXPECT_NE(titles[0], titles[2]) << "Chinese-S and English read the same";
    EXPECT_NE(titles[1], titles[2]) << "Chinese-T and English read the same";
}

// A missing folder must not stop the component from being created. It ends up with no tables and
// an empty current language, and the lookups give their usual results for missing keys.
TEST(LocalizationAssetsTest, MissingFolderIsLoggedAndEveryLookupBehavesAsMissing) {
    World world;
    FixedSystemLocale locale("zh_CN");
    test::LogCapture log;
    Localization::Setup setup;
    setup.stringsFolder = TORVANE_BINARY_DIR "/no-such-folder";
    setup.locale = &locale;
    Localization& localization = world.CreateNode("Localization").AddComponent<Localization>(setup);

    EXPECT_TRUE(localization.Languages().empty());
    EXPECT_EQ(localization.CurrentLanguage(), "");
    // One line per table, and one for the language that could not be loaded.
    EXPECT_EQ(log.Messages(Log::Level::Error).size(), 4u);
    EXPECT_EQ(localization.GetString("HightScore"), "");
    // The key itself is the format here and holds no placeholder, so the argument 3 does not
    // appear.
    EXPECT_EQ(localization.GetFormatString("DesStepCount", 3), "DesStepCount");
}

// A table path that is a folder opens like a file but fails on the first read, and a file far too
// big for a table is no table either; the other tables still load, each broken one is named in the
// log, and nothing escapes to the caller.
TEST(LocalizationAssetsTest, TablePathThatIsAFolderOrHugeIsSkippedWithALogLine) {
    test::TempFolder folder;
    // With an empty path the files below would be created relative to the working directory, so
    // the test stops first.
    ASSERT_FALSE(folder.Path().empty());
    std::filesystem::create_directory(folder.Path() / "Chinese-S.txt");
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before it is resized.
    std::ofstream(folder.Path() / "Chinese-T.txt") << "Which = 繁體\n";
    // Extends the file to 1,048,577 bytes, one more than 1 MiB; the added bytes read as zeros.
    std::filesystem::resize_file(folder.Path() / "Chinese-T.txt", (1u << 20) + 1);
    std::ofstream(folder.Path() / "English.txt") << "Which = English\n";
    World world;
    FixedSystemLocale locale("en_US");
    test::LogCapture log;
    Localization::Setup setup;
    setup.stringsFolder = folder.Path().string();
    setup.locale = &locale;

    // A pointer rather than a reference, because it is assigned inside the macro's own block and
    // is needed after it.
    Localization* localization = nullptr;
    EXPECT_NO_THROW(localization = &world.CreateNode("Localization").AddComponent<Localization>(setup));
    ASSERT_NE(localization, nullptr);

    // Skipped tables leave no empty entry behind, so English moves up to index 0.
    ASSERT_EQ(localization->Languages().size(), 1u);
    EXPECT_EQ(localization->Languages()[0].name, "English");
    EXPECT_EQ(localization->GetString("Which"), "English");
    auto errors = log.Messages(Log::Level::Error);
    for (const char* name : {"Chinese-S.txt", "Chinese-T.txt"}) {
        // The log must hold the full path, and exactly once per broken table. Errors that don't
        // mention the path are not counted.
        const std::string broken = (folder.Path() / name).string();
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(broken) != std::string::npos; }),
                  1)
            << name << ": " << testing::PrintToString(errors);
    }
}

// Comparing addresses shows that the lookup returns the component in the world and not another
// instance with the same texts.
TEST(LocalizationAssetsTest, SingletonFindsTheSceneInstance) {
    World world;
    FixedSystemLocale locale("en_US");
    Localization::Setup setup;
    setup.languages = Tables();
    setup.locale = &locale;
    Localization& localization = world.CreateNode("Localization").AddComponent<Localization>(setup);
    EXPECT_EQ(&Singleton<Localization>::Instance(), &localization);
    EXPECT_EQ(Singleton<Localization>::Instance().GetString("Which"), "English");
}

}  // namespace
}  // namespace torvane
