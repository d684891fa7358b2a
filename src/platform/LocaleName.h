// Reads a system language from a locale name as POSIX ("zh_TW.UTF-8", "sr_RS@latin") or BCP 47
// ("zh-Hant-HK") writes it. Chinese is told apart by script when one is named, else by region:
// China, Singapore and Malaysia write Simplified, Taiwan, Hong Kong and Macau Traditional; "zh" alone
// is Chinese without a script. "C", "POSIX" and an empty name say nothing about a language: "Unknown".
#pragma once

#include <string_view>

#include "platform/SystemLanguage.h"

namespace torvane {

SystemLanguage LanguageFromLocaleName(std::string_view locale);

}  // namespace torvane
