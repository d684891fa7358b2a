/*
 * Builds the catalogue's rows from a fixed title table, the string tables and the store hosts, and
 * answers lookups on them. BuildZelkCatalogue turns each table entry into a row through RowOf; the
 * find and random functions then return pointers into the caller's vector, and StoreAddress picks
 * one of a row's addresses. No row is kept here between calls, so a change of language or channel
 * needs a rebuilt vector.
 */
#include "ads/ZelkCatalogue.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <fmt/format.h>

namespace torvane {
namespace {

// A title of the catalogue: its slug names its store pages and its icon.
struct Title {
    EGameType type;
    const char* slug;  // nullptr: a title without pages or icon
};

// The catalogue's fixed order; the Apple App Store lists one more title at the end.
constexpr Title kTitles[] = {
    {EGameType::Title17, "lantern-drift"},  {EGameType::Title15, "clockwork-orchard"},
    {EGameType::Title16, "pebble-tactics"}, {EGameType::Title12, "mossy-keep"},
    {EGameType::Title13, "tidal-tiles"},    {EGameType::Title14, "paper-comet"},
    {EGameType::Title7, "ember-bakery"},    {EGameType::Title10, "quiet-harbor"},
    {EGameType::Title11, "rune-garden"},    {EGameType::Title2, "snail-express"},
    {EGameType::Title3, "hollow-peaks"},    {EGameType::Title22, nullptr},
    {EGameType::Torvane, nullptr},
};
constexpr Title kAppleStoreTitle = {EGameType::Title6, "copper-kite"};

// For Title7 the text keys are Zelk_Title7_Name and Zelk_Title7_Introduce, the icon is Title7, and
// the slug gives addresses such as hosts.tapTap followed by ember-bakery. The App Store id stays
// empty for every row.
ZelkGameData RowOf(const Title& title, const CatalogueTexts& texts, const CatalogueHosts& hosts) {
    std::string_view member = Name(title.type);
    std::string name = texts(fmt::format("Zelk_{}_Name", member));
    std::string introduce = texts(fmt::format("Zelk_{}_Introduce", member));
    // A title without a slug still gets its texts and type; its addresses and icon name are empty,
    // so callers must expect that.
    if (!title.slug) return CreateZelkGameData(name, introduce, "", "", "", "", "", "", title.type);
    std::string slug = title.slug;
    return CreateZelkGameData(std::move(name), std::move(introduce), "",
                              hosts.googlePlay + "com.example." + slug, hosts.tapTap + slug,
                              hosts.coolApk + slug, hosts.hykb + slug, std::string(member), title.type);
}

}  // namespace

// Eight neighbouring parameters are strings, so the compiler accepts a swapped pair; note that the
// Cool address comes before the KB one.
ZelkGameData CreateZelkGameData(std::string name, std::string introduce, std::string appleId,
                                std::string androidUrl, std::string tapUrl, std::string coolApkUrl,
                                std::string kbUrl, std::string iconFileName, EGameType gameType) {
    ZelkGameData data;
    data.gameType = gameType;
    data.name = std::move(name);
    data.introduce = std::move(introduce);
    data.appleId = std::move(appleId);
    data.androidUrl = std::move(androidUrl);
    data.android_TAP_URL = std::move(tapUrl);
    data.android_3839_URL = std::move(kbUrl);
    data.android_COOL_URL = std::move(coolApkUrl);
    data.iconName = std::move(iconFileName);
    return data;
}

std::vector<ZelkGameData> BuildZelkCatalogue(EChannelType channel, const CatalogueTexts& texts,
                                             const CatalogueHosts& hosts) {
    std::vector<ZelkGameData> rows;
    for (const Title& title : kTitles) rows.push_back(RowOf(title, texts, hosts));
    if (channel == EChannelType::AppleStore) rows.push_back(RowOf(kAppleStoreTitle, texts, hosts));
    return rows;
}

// The result is valid only while the vector is neither changed nor destroyed.
const ZelkGameData* FindZelkGameData(const std::vector<ZelkGameData>& rows, EGameType type) {
    for (const ZelkGameData& row : rows)
        if (row.gameType == type) return &row;
    return nullptr;
}

const ZelkGameData* RandomOtherZelkGameData(const std::vector<ZelkGameData>& rows, EGameType present,
                                            RandomSource& random) {
    // Drawing among the other titles' rows is the same as drawing among all until one is another
    // title's, but it ends even when there is none.
    std::vector<const ZelkGameData*> others;
    for (const ZelkGameData& row : rows)
        if (row.gameType != present) others.push_back(&row);
    if (others.empty()) {
        Log::Error("ads", "no other title in the catalogue");
        return nullptr;
    }
    // The drawn number indexes the filtered list, not the rows: with 13 rows, one of them the
    // present title's, there are 12 candidates.
    return others[static_cast<std::size_t>(random.Range(0, static_cast<int>(others.size())))];
}

// The reference points into the row, so the row must outlive it, and the address may be empty.
// With isKB set, GooglePlay still gives androidUrl, while TapTap gives android_3839_URL instead of
// android_TAP_URL.
const std::string& StoreAddress(const ZelkGameData& data, EChannelType channel, bool isKB) {
    if (isKB) return channel == EChannelType::GooglePlay ? data.androidUrl : data.android_3839_URL;
    switch (channel) {
        case EChannelType::GooglePlay:
            return data.androidUrl;
        case EChannelType::HYKB:
            return data.android_3839_URL;
        case EChannelType::CoolApk:
            return data.android_COOL_URL;
        default:
            return data.android_TAP_URL;
    }
}

}  // namespace torvane
