// The ad configuration asset: the identifiers each network's console issued, one set per network and
// platform, read from the resource "SDKData". Only the GDT and VendorAds adapters read any of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvane {

struct SDKData {
    std::string appName;
    std::string tdID;
    std::string admobAndroidAppID;
    std::string admobAndroidBannerID;
    std::string admobAndroidInterstitialID;
    std::string admobAndroidRewardVideoID;
    std::string admobAndroidNatieID;
    std::string admobIOSAppID;
    std::string admobIOSBannerID;
    std::string admobIOSInterstitialID;
    std::string admobIOSRewardVideoID;
    std::string admobIOSNatieID;
    std::string mtaAndroidAppKey;
    std::string mtaIOSAppKey;
    std::string vendorAdsAndroidGameId;
    std::string vendorAdsIOSGameId;
    std::string gadAPPID;
    std::string gadBannerPosID;
    std::string gadInterteristalPosID;
    std::string gadBannerPosIDV2;
    std::string gadInterteristalPosIDV2;
    std::string gadRewardVideoPosID;
    std::string gadSplashPosID;
    std::string gadNativeExpressPosId;
    std::string gadIOSAPPID;
    std::string gadIOSInterPosIDV2;
    std::string gadIOSBannerPosIDV2;
    std::string gadIOSReweardVideoPosID;
    std::string gadIOSNativeExpressPosID;
    int mtpGameId = 0;
    std::string mtpAppKey;
    std::string umAndroidKey;
    std::string umIOSKey;
    std::string buglyAndroidId;
    std::string buglyIOSId;
    std::string ymAppid;
    std::string ymBannerId;
    std::string ymInterImageId;
    std::string ymInterVideoId;
    std::string ymRewardVideoId;
    std::string ttAppid;
    std::string ttBannerCodeId;
    std::string ttInterCodeId;
    std::string ttRewardVideoCodeId;
    std::string ttIOSAppid;
    std::string ttIOSBannerCodeId;
    std::string ttIOSInterCodeId;
    std::string ttIOSRewardVideoCodeId;
};

// Reads the asset's JSON object. Not JSON or not an object: nothing (logged). A field that is
// missing or of the wrong type stays empty (logged by name); the rest are still read.
std::optional<SDKData> ParseSDKData(std::string_view json);

}  // namespace torvane
