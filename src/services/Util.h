// General operations used across the game: scene items from templates, store and player-group pages,
// times and dates, first-entry checks kept in the preferences, text-to-number and text-to-map
// parsing, file hashing, camera snapshots, greying UI elements and collection tests. Stateless; what
// an operation needs from outside (the browser, the clock, the preferences, the addresses the
// settings hold) is handed to it.
//
// Parsers never fail outward: a piece that is not a decimal 32-bit integer reads as 0, with a log line.
#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Texture.h"
#include "engine/Vector.h"
#include "engine/World.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

class Browser;
class Clock;
class Prefs;
class Snapshots;

// A calendar date and time of day; one not marked as UTC is the device's local time.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    double millisecond = 0;  // within the second, fractions allowed
    bool utc = false;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

class Util {
  public:
    Util() = delete;

    // Scene items and pages
    // The template built under `parent` (the scene's root without one) at local position zero, scale
    // one, active; its T, or nullptr when it has none or the template is unknown.
    template <typename T>
    static T* CreateItem(const TemplateRef& itemTemplate, Node* parent) {
        Node& under = parent ? *parent : World::Current().Root();
        Node* item = torvane::CreateItem(itemTemplate, under);
        return item ? item->GetComponent<T>() : nullptr;
    }
    // `marketAddress` + "/details?id=" + the package id, e.g. from "https://play.google.com/store/apps".
    static void OpenOnMarket(Browser& browser, std::string_view marketAddress, std::string_view bundleId);
    static void JionQQ(Browser& browser, const std::string& qqGroupPage);
    static void MoreGame(Browser& browser, bool onHykbChannel, const std::string& hykbPage,
                         const std::string& tapTapPage);

    // Time and date
    static std::string NumFormatting(int num);
    static std::string GetStringByTime(int sec);
    static std::int64_t DateTime2Mesc(const DateTime& date);
    static DateTime Msec2DateTime(std::int64_t t);
    static bool DateTimeLimit(const Clock& clock, int year, int month, int day);
    static bool IsTodayFirstEnterGame(Prefs& prefs, const Clock& clock);
    static bool IsFirstEnterGame(Prefs& prefs);

    // Parsing and tests
    static bool IsIntExistArray(int val, std::span<const int> arr);
    // An absent list (nullptr) holds nothing.
    static bool IsIntExistIntList(int val, const std::vector<int>* arr);
    template <typename T>
    static bool IsTExistTList(const Handle<T>& val, const std::vector<Handle<T>>& arr) {
        if (!val.IsAlive() || arr.empty()) return false;
        for (const auto& element : arr)
            if (element.IsAlive() && element.Get() == val.Get()) return true;
        return false;
    }
    // An absent input gives an absent result.
    static std::optional<std::vector<int>> ConventStringList2IntList(const std::vector<std::string>* strList);
    static std::vector<int> ConventString2IntBySplitSign(std::string_view splitStr, char sign);
    // The key = value lines of a text file; a file that cannot be read gives an empty map (logged).
    static std::map<std::string, std::string> GetDicFromText(const std::filesystem::path& path);
    static std::map<std::string, std::string> String2Map(const std::vector<std::string>& lines);
    static float Vector3ListDistance(const std::vector<Vec3>& vList, Vec3 currentPos);
    // A uniformly chosen element; an empty array gives T{} (logged).
    template <typename T>
    static T GetRandomValueInArray(std::span<const T> tarray, RandomSource& random) {
        if (tarray.empty()) {
            LogEmptyArray();
            return T{};
        }
        return tarray[static_cast<std::size_t>(random.Range(0, static_cast<int>(tarray.size())))];
    }
    static bool IsInLayerMask(int layer, std::int32_t layerMask);

    // Files and images
    static std::string GetMD5HashFromFile(const std::filesystem::path& filePath);
    // What the world's camera sees at half its pixel size; nothing without a world.
    static std::optional<Texture> GetCamViewTex(Snapshots& snapshots, World* cam);
    static void SaveTexToPng(Snapshots& snapshots, const Texture* tex, const std::string& pngPath);
    static void SetGrey(Node* go, bool changeGrey);
    static void SetGreyWithChildren(Node* go, bool changeGrey);

    // The decimal 32-bit integer in `text` (sign and surrounding white space allowed), else nothing.
    static std::optional<int> ParseInt(std::string_view text);

  private:
    static int ParseOrZero(std::string_view text);
    static void LogEmptyArray();
};

}  // namespace torvane
