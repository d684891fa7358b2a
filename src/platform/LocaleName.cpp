/*
 * Turns a locale name into a language name and, for Chinese, the script it is written in. The name
 * is cut at its codeset or modifier, split at underscores and hyphens, and lower-cased subtag by
 * subtag, so the comparisons here need only lower-case keys. Chinese is decided from script and
 * region; other languages are looked up by code alone, and a code without an entry gives
 * "Unknown".
 */
#include "platform/LocaleName.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace torvane {
namespace {

// ISO 639-1 codes of the languages a phone is commonly set to, with the names platforms give them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> kLanguageNames = {{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},    {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"ms", "Malay"},     {"nb", "Norwegian"},  {"nl", "Dutch"},      {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, which a signed char holds for bytes above
    // 127; hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

SystemLanguage Chinese(std::string_view script, std::string_view region) {
    using C = SystemLanguage::Chinese;
    // Script comes before region, so "zh-Hant-CN" is Traditional although its region alone would
    // give Simplified.
    if (script == "hans") return {"ChineseSimplified", C::Simplified};
    if (script == "hant") return {"ChineseTraditional", C::Traditional};
    if (region == "cn" || region == "sg" || region == "my") return {"ChineseSimplified", C::Simplified};
    if (region == "tw" || region == "hk" || region == "mo") return {"ChineseTraditional", C::Traditional};
    return {"Chinese", C::Unspecified};
}

}  // namespace

SystemLanguage LanguageFromLocaleName(std::string_view locale) {
    // The codeset and the modifier say nothing about the language.
    locale = locale.substr(0, locale.find_first_of(".@"));

    std::string language;
    std::string script;
    std::string region;
    size_t start = 0;
    // An empty name still takes one pass, and a trailing separator leaves start equal to the size,
    // where substr is still valid: "zh_" gives an empty second subtag.
    for (int part = 0; start <= locale.size(); ++part) {
        size_t end = locale.find_first_of("_-", start);
        std::string subtag = Lower(locale.substr(start, end == std::string_view::npos ? end : end - start));
        if (part == 0) {
            language = subtag;
        } else if (subtag.size() == 4 && script.empty() && region.empty()) {
            // Four letters make a script only ahead of the region: "zh-Hant-HK" gives hant and hk,
            // "zh_TW" only tw.
            script = subtag;
        } else if (region.empty()) {
            region = subtag;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    if (language == "zh") return Chinese(script, region);
    for (const auto& [code, name] : kLanguageNames) {
        if (language == code) return {std::string(name), SystemLanguage::Chinese::No};
    }
    return {"Unknown", SystemLanguage::Chinese::No};
}

}  // namespace torvane
