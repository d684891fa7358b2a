/*
 * Provides helpers for web pages, dates, parsing, files, snapshots and greying, keeping no state
 * of its own between calls. Number lists run through ParseOrZero, which puts 0 where ParseInt
 * finds no integer, while GetDicFromText cuts a file into lines for String2Map. The date checks
 * share Today, and the two first-entry checks write their mark into the preferences as they
 * answer, so asking once changes the next answer.
 */
#include "services/Util.h"

#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/Md5.h"
#include "platform/Prefs.h"
#include "platform/Snapshots.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace torvane {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// The result is a view into the caller's text, so that text must outlive it. Only ASCII white
// space is cut; a text of nothing else gives an empty view.
std::string_view Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// Query values travel percent-encoded, so a package id can never end the address early.
std::string EncodeQueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned because a negative char would be invalid for isalnum and
    // would index kHex below zero. A space, 0x20, becomes %20.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

CivilTime Today(const Clock& clock) {
    std::int64_t ms = clock.UnixMillis();
    // Division truncates toward zero, so times before 1970 need one second less: -1 ms gives 0 - 1
    // = -1, while -1000 ms has no remainder and stays -1.
    std::int64_t seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    return LocalFromUnix(seconds);
}

void SetGreyOn(Node& node, const std::shared_ptr<const Material>& material) {
    if (auto* image = node.GetComponent<Image>()) image->material = material;
    if (auto* text = node.GetComponent<Text>()) text->material = material;
}

// Walks the whole subtree depth first, and nodes with neither an Image nor a Text are passed
// through to their children.
void SetGreyBelow(Node& node, const std::shared_ptr<const Material>& material) {
    SetGreyOn(node, material);
    for (auto& child : node.Children()) SetGreyBelow(*child, material);
}

}  // namespace

void Util::OpenOnMarket(Browser& browser, std::string_view marketAddress, std::string_view bundleId) {
    // Trailing slashes are dropped so that exactly one separates the address from "details",
    // whether or not the setting ends in a slash.
    std::string address(marketAddress);
    while (!address.empty() && address.back() == '/') address.pop_back();
    browser.OpenURL(address + "/details?id=" + EncodeQueryValue(bundleId));
}

void Util::JionQQ(Browser& browser, const std::string& qqGroupPage) {
    browser.OpenURL(qqGroupPage);
}

void Util::MoreGame(Browser& browser, bool onHykbChannel, const std::string& hykbPage,
                    const std::string& tapTapPage) {
    browser.OpenURL(onHykbChannel ? hykbPage : tapTapPage);
}

// Pads the digits to at least two without counting the minus sign: 5 gives "05", -5 gives "-05"
// and 123 stays "123".
std::string Util::NumFormatting(int num) {
    std::int64_t value = num;  // the magnitude of the lowest int does not fit an int
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Hours are not wrapped into days: 3725 gives "01:02:05" and 90000 gives "25:00:00".
std::string Util::GetStringByTime(int sec) {
    return NumFormatting(sec / 3600) + ":" + NumFormatting(sec % 3600 / 60) + ":" + NumFormatting(sec % 60);
}

std::int64_t Util::DateTime2Mesc(const DateTime& date) {
    CivilTime civil{date.year, date.month, date.day, date.hour, date.minute, date.second};
    std::int64_t seconds = date.utc ? UnixFromUtc(civil) : UnixFromLocal(civil);
    // nearbyint rounds halves to the even neighbour; whole seconds are an even number of milliseconds,
    // so rounding the fraction alone rounds the total the same way.
    return seconds * 1000 + static_cast<std::int64_t>(std::nearbyint(date.millisecond));
}

// The result is local time with utc left false, so DateTime2Mesc reads it back as local.
DateTime Util::Msec2DateTime(std::int64_t t) {
    std::int64_t seconds = t / 1000, ms = t % 1000;
    // Keeps the millisecond within 0 to 999 for times before 1970: -1 splits into 0 s and -1 ms,
    // then becomes -1 s and 999 ms.
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
    CivilTime local = LocalFromUnix(seconds);
    return {
        local.year, local.month, local.day, local.hour, local.minute, local.second, static_cast<double>(ms),
        false};
}

// True from the given local day onward, that day included. A smaller unit matters only when the
// larger ones are equal.
bool Util::DateTimeLimit(const Clock& clock, int year, int month, int day) {
    CivilTime today = Today(clock);
    if (today.year != year) return today.year > year;
    if (today.month != month) return today.month > month;
    return today.day >= day;
}

// Only the first call on a local day returns true, so a caller needing the answer twice must keep
// it. Any differing date counts as a new day, even an earlier one after the clock was set back.
bool Util::IsTodayFirstEnterGame(Prefs& prefs, const Clock& clock) {
    int year = prefs.GetInt("lastEnterYear", 0);
    int month = prefs.GetInt("lastEnterMonth", 0);
    int day = prefs.GetInt("lastEnterDay", 0);
    CivilTime today = Today(clock);
    // The default of 0 for a missing month or day matches no calendar date, so a first start falls
    // through and is stored.
    if (year == today.year && month == today.month && day == today.day) return false;
    prefs.SetInt("lastEnterYear", today.year);
    prefs.SetInt("lastEnterMonth", today.month);
    prefs.SetInt("lastEnterDay", today.day);
    return true;
}

bool Util::IsFirstEnterGame(Prefs& prefs) {
    int entered = prefs.GetInt("IsFirstEnterGame", 0);
    if (entered > 0) return false;
    prefs.SetInt("IsFirstEnterGame", entered + 1);
    return true;
}

bool Util::IsIntExistArray(int val, std::span<const int> arr) {
    return std::find(arr.begin(), arr.end(), val) != arr.end();
}

bool Util::IsIntExistIntList(int val, const std::vector<int>* arr) {
    return arr && std::find(arr->begin(), arr->end(), val) != arr->end();
}

// One sign may stand directly before the digits: " -12 " gives -12, while "- 12", "+" and an empty
// text give nothing.
std::optional<int> Util::ParseInt(std::string_view text) {
    std::string_view piece = Trim(text);
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    if (piece.empty() ||
        !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : piece) {
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit magnitude from overflowing however long the
        // text is. The bound is one above the highest int because -2147483648 is valid.
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    // Catches the one magnitude the loop lets through that fits only with a minus sign,
    // 2147483648.
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

// A returned 0 may be a real zero or a rejected text; use ParseInt where the difference matters.
int Util::ParseOrZero(std::string_view text) {
    if (std::optional<int> value = ParseInt(text)) return *value;
    Log::Error("util", "\"{}\" is not a whole number, 0 is used", text);
    return 0;
}

std::optional<std::vector<int>> Util::ConventStringList2IntList(const std::vector<std::string>* strList) {
    if (!strList) return std::nullopt;
    std::vector<int> out;
    out.reserve(strList->size());
    // A bad entry becomes 0 instead of being left out, so each result keeps the index of its
    // source text.
    for (const std::string& text : *strList) out.push_back(ParseOrZero(text));
    return out;
}

// Gives one number more than there are separators: "1,,3" split at a comma gives 1, 0, 3, and an
// empty text gives a single 0.
std::vector<int> Util::ConventString2IntBySplitSign(std::string_view splitStr, char sign) {
    std::vector<int> out;
    for (std::size_t start = 0;;) {
        std::size_t end = splitStr.find(sign, start);
        out.push_back(ParseOrZero(splitStr.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

std::map<std::string, std::string> Util::GetDicFromText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("util", "text {} could not be read", path.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        // Either character ends a line, so a CRLF pair yields an extra empty line, which
        // String2Map skips for having no "=".
        std::size_t end = all.find_first_of("\r\n", start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return String2Map(lines);
}

// The value ends at a second "=", so "a=b=c" stores "b" under "a". A repeated key takes the last
// line's value, unlike StringTable, which keeps the first.
std::map<std::string, std::string> Util::String2Map(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> map;
    for (const std::string& line : lines) {
        std::size_t first = line.find('=');
        if (first == std::string::npos) continue;
        std::size_t second = line.find('=', first + 1);
        std::string_view view(line);
        std::string_view key = Trim(view.substr(0, first));
        std::string_view value = Trim(view.substr(
            first + 1, second == std::string::npos ? std::string_view::npos : second - first - 1));
        map[std::string(key)] = std::string(value);
    }
    return map;
}

// Sums the legs from currentPos through the points in list order; the path is not closed, and an
// empty list gives 0.
float Util::Vector3ListDistance(const std::vector<Vec3>& vList, Vec3 currentPos) {
    float total = 0;
    Vec3 from = currentPos;
    for (const Vec3& point : vList) {
        total += (point - from).Length();
        from = point;
    }
    return total;
}

void Util::LogEmptyArray() {
    Log::Error("util", "a random element of an empty array was asked for");
}

bool Util::IsInLayerMask(int layer, std::int32_t layerMask) {
    // Layers below zero wrap the same way as those above 31, instead of shifting by a negative amount.
    int bit = ((layer % 32) + 32) % 32;
    // The mask is shifted as unsigned so that bit 31 is treated like the others. Layer 33 tests
    // bit 1, and layer -1 tests bit 31.
    return ((static_cast<std::uint32_t>(layerMask) >> bit) & 1u) != 0;
}

std::string Util::GetMD5HashFromFile(const std::filesystem::path& filePath) {
    std::string error;
    std::optional<Md5Digest> digest = Md5OfFile(filePath, error);
    if (!digest) {
        Log::Error("util", "{}", error);
        // A failed read gives an empty string, so check for that before comparing two hashes: two
        // unreadable files would compare equal.
        return {};
    }
    return Md5Hex(*digest);
}

std::optional<Texture> Util::GetCamViewTex(Snapshots& snapshots, World* cam) {
    if (!cam) return std::nullopt;
    // The cast drops the fraction, so a 1081 pixel width gives 540.
    int w = static_cast<int>(cam->Camera().ScreenWidth() * 0.5f);
    int h = static_cast<int>(cam->Camera().ScreenHeight() * 0.5f);
    return snapshots.RenderCamera(*cam, w, h);
}

void Util::SaveTexToPng(Snapshots& snapshots, const Texture* tex, const std::string& pngPath) {
    if (!tex || pngPath.empty()) return;
    snapshots.SavePng(*tex, pngPath);
}

void Util::SetGrey(Node* go, bool changeGrey) {
    // Turning grey off assigns a null material; one set before greying is not remembered or put
    // back.
    if (go) SetGreyOn(*go, changeGrey ? Material::Grey() : nullptr);
}

void Util::SetGreyWithChildren(Node* go, bool changeGrey) {
    if (go) SetGreyBelow(*go, changeGrey ? Material::Grey() : nullptr);  // one material for all
}

}  // namespace torvane
