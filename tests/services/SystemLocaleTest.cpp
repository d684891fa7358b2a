// Reading the system language from locale names and from the locale environment: the part of the
// language choice that differs per platform, and where Traditional Chinese is easily lost.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/EnvSystemLocale.h"
#include "platform/LocaleName.h"

namespace torvane {
namespace {

using Chinese = SystemLanguage::Chinese;

// Checks two steps that build on each other: LanguageFromLocaleName turns one locale name into a
// language, and EnvSystemLocale picks which environment variable supplies that name. The first
// test covers names in both the underscore and the hyphen form and compares the language name as
// well as the kind of Chinese. The second feeds in made-up variables through a lookup function, so
// the machine's own locale plays no part, and compares the language name only.
struct NameCase {
    std::string locale;
    std::string name;
    Chinese chinese;
};

// Encoding and modifier do not affect the result, and letter case does not matter:
// "zh_HK.UTF-8@stroke" reads like zh_HK, "ZH_tw" like zh_TW. A bare "zh" names neither script nor
// region, so it stays Unspecified and is not guessed to be Simplified. Names that match no
// language give "Unknown" with Chinese::No.
TEST(SystemLocaleTest, LocaleNamesGiveThePlatformLanguage) {
    const std::vector<NameCase> cases = {
        {"zh_CN", "ChineseSimplified", Chinese::Simplified},
        {"zh_SG", "ChineseSimplified", Chinese::Simplified},
        {"zh_MY", "ChineseSimplified", Chinese::Simplified},
        {"zh_TW", "ChineseTraditional", Chinese::Traditional},
        {"zh_HK", "ChineseTraditional", Chinese::Traditional},
        {"zh_MO", "ChineseTraditional", Chinese::Traditional},
        {"zh", "Chinese", Chinese::Unspecified},
        {"zh_CN.UTF-8", "ChineseSimplified", Chinese::Simplified},
        {"zh_TW.Big5", "ChineseTraditional", Chinese::Traditional},
        {"zh_HK.UTF-8@stroke", "ChineseTraditional", Chinese::Traditional},
        {"ZH_tw", "ChineseTraditional", Chinese::Traditional},
        // BCP 47, as SDL and Android report it; a named script wins over the region.
        {"zh-CN", "ChineseSimplified", Chinese::Simplified},
        {"zh-Hant", "ChineseTraditional", Chinese::Traditional},
        {"zh-Hant-CN", "ChineseTraditional", Chinese::Traditional},
        {"zh-Hans-HK", "ChineseSimplified", Chinese::Simplified},
        {"zh_Hant_TW", "ChineseTraditional", Chinese::Traditional},
        {"ja_JP", "Japanese", Chinese::No},
        {"ja_JP.UTF-8", "Japanese", Chinese::No},
        {"ko_KR", "Korean", Chinese::No},
        {"en_US", "English", Chinese::No},
        {"en_GB.UTF-8", "English", Chinese::No},
        {"de_DE@euro", "German", Chinese::No},
        {"pt-BR", "Portuguese", Chinese::No},
        {"", "Unknown", Chinese::No},
        {"C", "Unknown", Chinese::No},
        {"C.UTF-8", "Unknown", Chinese::No},
        {"POSIX", "Unknown", Chinese::No},
        {"xx_YY", "Unknown", Chinese::No},
        // Cantonese is written in Traditional characters but is not "zh": the platform says another
        // language, and so do we.
        {"yue_HK", "Unknown", Chinese::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.locale + "\"");
        SystemLanguage language = LanguageFromLocaleName(c.locale);
        EXPECT_EQ(language.name, c.name);
        EXPECT_EQ(language.chinese, c.chinese);
    }
}

struct EnvCase {
    const char* name;
    std::map<std::string, std::string> env;
    std::string expected;
};

// LC_ALL is asked first, then LC_MESSAGES, then LANG, and the first one that is not empty decides.
// With LC_ALL="" and LANG="zh_CN" the search passes over LC_ALL and ends at ChineseSimplified.
TEST(SystemLocaleTest, EnvironmentIsReadInTheCLibraryOrder) {
    const std::vector<EnvCase> cases = {
        {"LANG alone", {{"LANG", "zh_TW.UTF-8"}}, "ChineseTraditional"},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "Japanese"},
        {"LC_ALL over everything",
         {{"LC_ALL", "zh_HK"}, {"LC_MESSAGES", "en_US"}, {"LANG", "en_US"}},
         "ChineseTraditional"},
        {"an empty variable counts as unset", {{"LC_ALL", ""}, {"LANG", "zh_CN"}}, "ChineseSimplified"},
        {"other categories say nothing about texts", {{"LC_TIME", "zh_CN"}, {"LANG", "en_US"}}, "English"},
        {"nothing set", {}, "Unknown"},
        {"C locale", {{"LANG", "C"}}, "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands in for getenv, with null for a variable that is not set. The returned pointer
        // refers to a string inside c.env, which outlives the locale object, so it stays valid
        // during Language().
        EnvSystemLocale locale([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(locale.Language().name, c.expected);
    }
}

}  // namespace
}  // namespace torvane
