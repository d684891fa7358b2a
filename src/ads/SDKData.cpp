/*
 * Turns the configuration's JSON text into an SDKData, one named key at a time. Only a text that
 * is not a JSON object fails as a whole; a key that is missing or of the wrong type is logged and
 * its field keeps its default. Each key is looked up by name, so neither the order in the JSON nor
 * the order of the reads matters.
 */
#include "ads/SDKData.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace torvane {
namespace {

using Json = nlohmann::json;

void ReadString(const Json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    // An empty text passes as valid and is not logged; only absence or another type is.
    if (it != j.end() && it->is_string())
        out = it->get<std::string>();
    else
        Log::Error("ads", "SDKData: {} missing or not a text", name);
}

void ReadInt(const Json& j, const char* name, int& out) {
    auto it = j.find(name);
    // The stored type decides, not the value: 3 is accepted, while 3.0 and "3" are refused and
    // leave `out` untouched.
    if (it != j.end() && it->is_number_integer())
        out = it->get<int>();
    else
        Log::Error("ads", "SDKData: {} missing or not a whole number", name);
}

}  // namespace

std::optional<SDKData> ParseSDKData(std::string_view json) {
    // The false turns off exceptions: malformed text gives a discarded value, which the next test
    // catches. The nullptr means no parser callback.
    Json j = Json::parse(json, nullptr, false);
    // Well-formed JSON such as an array or a bare number is refused here too, with one message
    // instead of one for each field.
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("ads", "SDKData is not a JSON object");
        return std::nullopt;
    }
    SDKData d;
    ReadString(j, "appName", d.appName);
    ReadString(j, "tdID", d.tdID);
    ReadString(j, "admobAndroidAppID", d.admobAndroidAppID);
    ReadString(j, "admobAndroidBannerID", d.admobAndroidBannerID);
    ReadString(j, "admobAndroidInterstitialID", d.admobAndroidInterstitialID);
    ReadString(j, "admobAndroidRewardVideoID", d.admobAndroidRewardVideoID);
    // Keys must match the configuration letter for letter, unusual spellings included. Correcting
    // one here alone would log it as missing and leave the field at its default.
    ReadString(j, "admobAndroidNatieID", d.admobAndroidNatieID);
    ReadString(j, "admobIOSAppID", d.admobIOSAppID);
    ReadString(j, "admobIOSBannerID", d.admobIOSBannerID);
    ReadString(j, "admobIOSInterstitialID", d.admobIOSInterstitialID);
    ReadString(j, "admobIOSRewardVideoID", d.admobIOSRewardVideoID);
    ReadString(j, "admobIOSNatieID", d.admobIOSNatieID);
    ReadString(j, "mtaAndroidAppKey", d.mtaAndroidAppKey);
    ReadString(j, "mtaIOSAppKey", d.mtaIOSAppKey);
    ReadString(j, "vendorAdsAndroidGameId", d.vendorAdsAndroidGameId);
    ReadString(j, "vendorAdsIOSGameId", d.vendorAdsIOSGameId);
    ReadString(j, "gadAPPID", d.gadAPPID);
    ReadString(j, "gadBannerPosID", d.gadBannerPosID);
    ReadString(j, "gadInterteristalPosID", d.gadInterteristalPosID);
    // GdtSDK takes its banner and interstitial placements from these two V2 keys, not from the
    // pair read just before.
    ReadString(j, "gadBannerPosIDV2", d.gadBannerPosIDV2);
    ReadString(j, "gadInterteristalPosIDV2", d.gadInterteristalPosIDV2);
    ReadString(j, "gadRewardVideoPosID", d.gadRewardVideoPosID);
    ReadString(j, "gadSplashPosID", d.gadSplashPosID);
    ReadString(j, "gadNativeExpressPosId", d.gadNativeExpressPosId);
    ReadString(j, "gadIOSAPPID", d.gadIOSAPPID);
    ReadString(j, "gadIOSInterPosIDV2", d.gadIOSInterPosIDV2);
    ReadString(j, "gadIOSBannerPosIDV2", d.gadIOSBannerPosIDV2);
    ReadString(j, "gadIOSReweardVideoPosID", d.gadIOSReweardVideoPosID);
    ReadString(j, "gadIOSNativeExpressPosID", d.gadIOSNativeExpressPosID);
    // The one key read as a number; in quotes it would be refused.
    ReadInt(j, "mtpGameId", d.mtpGameId);
    ReadString(j, "mtpAppKey", d.mtpAppKey);
    ReadString(j, "umAndroidKey", d.umAndroidKey);
    ReadString(j, "umIOSKey", d.umIOSKey);
    ReadString(j, "buglyAndroidId", d.buglyAndroidId);
    ReadString(j, "buglyIOSId", d.buglyIOSId);
    ReadString(j, "ymAppid", d.ymAppid);
    ReadString(j, "ymBannerId", d.ymBannerId);
    ReadString(j, "ymInterImageId", d.ymInterImageId);
    ReadString(j, "ymInterVideoId", d.ymInterVideoId);
    ReadString(j, "ymRewardVideoId", d.ymRewardVideoId);
    ReadString(j, "ttAppid", d.ttAppid);
    ReadString(j, "ttBannerCodeId", d.ttBannerCodeId);
    ReadString(j, "ttInterCodeId", d.ttInterCodeId);
    ReadString(j, "ttRewardVideoCodeId", d.ttRewardVideoCodeId);
    ReadString(j, "ttIOSAppid", d.ttIOSAppid);
    ReadString(j, "ttIOSBannerCodeId", d.ttIOSBannerCodeId);
    ReadString(j, "ttIOSInterCodeId", d.ttIOSInterCodeId);
    ReadString(j, "ttIOSRewardVideoCodeId", d.ttIOSRewardVideoCodeId);
    // Returned even when keys were missing, so a filled optional does not mean that every
    // identifier is present.
    return d;
}

}  // namespace torvane
