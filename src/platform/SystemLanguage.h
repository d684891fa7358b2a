// The device's system language as the platform names it, and whether it is Chinese and in which
// script: all the game needs to pick a string table.
#pragma once

#include <string>

namespace torvane {

struct SystemLanguage {
    // A platform may say only "Chinese", without naming the script.
    enum class Chinese { No, Unspecified, Simplified, Traditional };

    std::string name;  // "English", "Japanese", "Chinese", "ChineseSimplified", ..., or "Unknown"
    Chinese chinese = Chinese::No;
};

}  // namespace torvane
