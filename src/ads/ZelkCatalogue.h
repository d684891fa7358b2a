// The catalogue's content and its pure rules: the rows in their fixed order (one more on the Apple
// App Store channel), the row of one title, and the store address a row opens on a channel.
// The texts come from the string tables ("Zelk_<title>_Name", "Zelk_<title>_Introduce"), so every
// language reads its own.
#pragma once

#include "ads/ZelkGameData.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

class RandomSource;

using CatalogueTexts = std::function<std::string(std::string_view key)>;

// The address of a store page of a catalogue title; our own fictional pages.
struct CatalogueHosts {
    std::string googlePlay = "https://play.example.com/store/apps/details?id=";
    std::string tapTap = "https://taptap.example.com/app/";
    std::string hykb = "https://hykb.example.com/games/";
    std::string coolApk = "https://coolapk.example.com/game/";
};

ZelkGameData CreateZelkGameData(std::string name, std::string introduce, std::string appleId,
                                std::string androidUrl, std::string tapUrl, std::string coolApkUrl,
                                std::string kbUrl, std::string iconFileName, EGameType gameType);

std::vector<ZelkGameData> BuildZelkCatalogue(EChannelType channel, const CatalogueTexts& texts,
                                             const CatalogueHosts& hosts = {});

// The first row of `type`, or nullptr.
const ZelkGameData* FindZelkGameData(const std::vector<ZelkGameData>& rows, EGameType type);
// A uniformly drawn row of a title other than `present`; nullptr (logged) when there is none.
const ZelkGameData* RandomOtherZelkGameData(const std::vector<ZelkGameData>& rows, EGameType present,
                                            RandomSource& random);
// The row's store address for the channel; the HYKB store's page when `isKB` (Google Play keeps its own).
const std::string& StoreAddress(const ZelkGameData& data, EChannelType channel, bool isKB);

}  // namespace torvane
