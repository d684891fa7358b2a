// One entry of the promotion carousel: what its button does (open a page, open a store page, join
// the player group), the page or package it names and its picture under "UI/Art/AdsImage/".
#pragma once

#include <cstdint>
#include <string>

namespace torvane {

enum class EGameType : std::int32_t;  // the maker's titles; defined with the catalogue

enum class ETipType : std::int32_t {
    OPEN_URL = 0,
    APP_STORE = 1,
    QUN = 2,
};

struct AdsPanelData {
    static constexpr const char* kImagePath = "UI/Art/AdsImage/";

    AdsPanelData() = default;
    AdsPanelData(ETipType tipType, EGameType gameType, std::string appID, std::string url,
                 const std::string& imageName)
        : tipType(tipType),
          gameType(gameType),
          appID(std::move(appID)),
          url(std::move(url)),
          imagePath(kImagePath + imageName) {}

    ETipType tipType = ETipType::OPEN_URL;
    EGameType gameType{};  // nothing reads it
    std::string appID;     // the Android package of an APP_STORE entry
    std::string url;
    std::string imagePath;
};

}  // namespace torvane
