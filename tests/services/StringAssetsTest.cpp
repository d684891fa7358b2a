// The three committed string tables: they load cleanly, agree on their keys, hold every key the code
// asks for, and the Chinese tables are written in their own script.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "services/FormatComposite.h"
#include "services/StringTable.h"

namespace torvane {
namespace {

const char* const kTables[] = {"Chinese-S", "Chinese-T", "English"};

// Format texts the code fills with one argument.
const char* const kFormatKeys[] = {
    "DesStepCount",      "DesHightScore",     "DesTotalScore",      "DesSpearLevel",    "DesCoinLevel",
    "DesKCoinLevel",     "DesShieldLevel",    "DesKShieldLevel",    "CardCollectCoin",  "CardCollectSpear",
    "CardCollectShield", "Tip_ShieldAppears", "Tip_ShieldDefeated", "GameOver_Content", "Tip_AchievementDone",
    "Leaderboard_Score", "Leaderboard_Steps",
};
// The date of a leaderboard row: year, month and day.
const char* const kDateKey = "Leaderboard_Date";
// Plain texts the code looks up by key.
const char* const kPlainKeys[] = {
    "HightScore",      "MaxStepCount", "MaxSpearLevel", "MaxCoinLevel", "MaxShieldLevel",  "MaxKCoinLevel",
    "MaxKShieldLevel", "r_score",      "r_step",        "r_level",      "Tip_NoMovesLeft",
};
// Units written straight after a number; English leaves them empty (see English.txt).
const std::set<std::string> kMayBeEmpty = {"r_score", "r_step", "r_level"};

std::string ReadAsset(const std::string& relative) {
    std::ifstream in(std::string(TORVANE_SOURCE_DIR) + "/assets/Strings/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> Keys(const StringTable& table) {
    std::set<std::string> keys;
    for (const auto& [key, value] : table.Entries()) keys.insert(key);
    return keys;
}

class StringAssetsTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kTables) {
            std::string text = ReadAsset(std::string(name) + ".txt");
            ASSERT_FALSE(text.empty()) << name;
            tables.push_back(StringTable::Parse(text, name));
        }
    }

    std::vector<StringTable> tables;
};

TEST_F(StringAssetsTest, EveryTableLoadsWithoutProblems) {
    for (size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(kTables[t]);
        for (const auto& p : tables[t].Problems()) ADD_FAILURE() << "line " << p.line << ": " << p.message;
        for (const auto& [key, value] : tables[t].Entries()) {
            // A heading with an equals sign in it would sneak in as a key.
            bool identifier = !key.empty();
            for (char c : key)
                identifier = identifier && (isalnum(static_cast<unsigned char>(c)) || c == '_');
            EXPECT_TRUE(identifier) << "key \"" << key << "\"";
            if (!kMayBeEmpty.contains(key)) {
                EXPECT_FALSE(value.empty()) << key;
            }
        }
    }
}

TEST_F(StringAssetsTest, EveryTableHasTheSameKeys) {
    std::set<std::string> reference = Keys(tables.back());
    for (size_t t = 0; t + 1 < tables.size(); ++t) {
        SCOPED_TRACE(kTables[t]);
        std::set<std::string> keys = Keys(tables[t]);
        for (const auto& k : reference) EXPECT_TRUE(keys.contains(k)) << "missing " << k;
        for (const auto& k : keys) EXPECT_TRUE(reference.contains(k)) << "not in English: " << k;
    }
}

TEST_F(StringAssetsTest, TheDateFormatTakesYearMonthAndDay) {
    for (size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(kTables[t]);
        const std::string* text = tables[t].Find(kDateKey);
        ASSERT_NE(text, nullptr);
        test::LogCapture log;
        std::string filled = FormatComposite(*text, {"2031", "07", "09"});
        EXPECT_TRUE(log.Errors().empty()) << *text;
        for (const char* part : {"2031", "07", "09"})
            EXPECT_NE(filled.find(part), std::string::npos) << *text;
    }
}

TEST_F(StringAssetsTest, CodeKeysArePresentAndFormatsTakeOneArgument) {
    for (size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(kTables[t]);
        for (const char* key : kFormatKeys) {
            const std::string* text = tables[t].Find(key);
            ASSERT_NE(text, nullptr) << key;
            EXPECT_NE(text->find("{0}"), std::string::npos) << key;
            test::LogCapture log;
            std::string filled = FormatComposite(*text, {"7"});
            EXPECT_TRUE(log.Errors().empty()) << key << ": " << *text;
            EXPECT_NE(filled.find('7'), std::string::npos) << key;
        }
        for (const char* key : kPlainKeys) {
            const std::string* text = tables[t].Find(key);
            ASSERT_NE(text, nullptr) << key;
            // Shown as is, so a brace would show up on screen.
            EXPECT_EQ(text->find_first_of("{}"), std::string::npos) << key;
        }
    }
}

// The game's design fixes these texts in Simplified Chinese; the table holds them word for word, with
// line breaks and quote marks where they stand.
TEST_F(StringAssetsTest, FixedChineseTextsAreTheSimplifiedEntriesWordForWord) {
    const std::vector<std::pair<std::string, std::string>> fixed = {
        {"GameOver_Content",
         "卡住了!\n"
         "您可以使用\"扭转乾坤\"随机选出最多7个盾卡变成1级经验卡。\n"
         "观看一次视频使用\"扭转乾坤\"\n"
         "剩余{0}次({0}/3)"},
        {"GameOver_Continue", "扭转乾坤"},
        {"Tip_ShieldAppears", "{0}级盾卡出现"},
        {"Tip_ShieldDefeated", "击退{0}级盾卡"},
        {"Tip_NoMovesLeft", "游戏结束，没步数了"},
    };
    for (const auto& [key, text] : fixed) {
        const std::string* entry = tables[0].Find(key);
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_EQ(*entry, text) << key;
        // The other languages say the same in their own words, not the Chinese-S text copied over.
        for (size_t t = 1; t < tables.size(); ++t) {
            const std::string* other = tables[t].Find(key);
            ASSERT_NE(other, nullptr) << kTables[t] << " " << key;
            EXPECT_NE(*other, text) << kTables[t] << " " << key;
        }
    }
}

// Characters that have a different form in the other script: a Traditional table holding the left
// column, or a Simplified one the right, was copied rather than written.
TEST_F(StringAssetsTest, ChineseTablesUseTheirOwnScript) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"级", "級"}, {"单", "單"}, {"计", "計"}, {"达", "達"}, {"将", "將"}, {"经", "經"}, {"验", "驗"},
        {"击", "擊"}, {"录", "錄"}, {"图", "圖"}, {"鉴", "鑑"}, {"开", "開"}, {"戏", "戲"}, {"关", "關"},
        {"继", "繼"}, {"续", "續"}, {"页", "頁"}, {"评", "評"}, {"价", "價"}, {"暂", "暫"}, {"数", "數"},
        {"协", "協"}, {"议", "議"}, {"隐", "隱"}, {"结", "結"}, {"转", "轉"}, {"过", "過"}, {"确", "確"},
        {"学", "學"}, {"游", "遊"}, {"记", "記"}, {"选", "選"},
    };
    const StringTable& simplified = tables[0];
    const StringTable& traditional = tables[1];
    for (const auto& [s, t] : pairs) {
        for (const auto& [key, value] : simplified.Entries()) {
            EXPECT_EQ(value.find(t), std::string::npos) << "Chinese-S " << key << " has " << t;
        }
        for (const auto& [key, value] : traditional.Entries()) {
            EXPECT_EQ(value.find(s), std::string::npos) << "Chinese-T " << key << " has " << s;
        }
    }
}

// KEYS.md is what the screen developers read; a key missing there is a key nobody will use.
TEST_F(StringAssetsTest, KeysListNamesEveryKey) {
    std::string list = ReadAsset("KEYS.md");
    ASSERT_FALSE(list.empty());
    for (const auto& key : Keys(tables.back())) {
        EXPECT_NE(list.find("`" + key + "`"), std::string::npos) << key;
    }
}

}  // namespace
}  // namespace torvane
