// One row of the catalogue of the maker's titles: the name and one-line introduction in the player's
// language, the App Store id and one store address per distribution channel, and the icon's name
// under "UI/Art/ICON/".
#pragma once

#include "app/EChannelType.h"

#include <string>

namespace torvane {

struct ZelkGameData {
    EGameType gameType = EGameType::None;
    std::string name;
    std::string introduce;
    std::string appleId;
    std::string androidUrl;
    std::string android_TAP_URL;
    std::string android_3839_URL;
    std::string android_COOL_URL;
    std::string iconName;
    std::string imagePath;  // always empty
};

}  // namespace torvane
