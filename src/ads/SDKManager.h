// The root object through which the advertising and analytics services are set up. It holds every
// service back until the player has agreed to the consent screen once ("showPrivacy"), then creates
// one child object per configured network (and the analytics one) through the build's
// AdServiceFactory, exactly once per launch. It owns the ad configuration asset (SdkData) and the
// rotation queues from which rewarded-video and interstitial requests take their network.
//
// No screen requests an advert: showing only records the callback and walks the rotation. The
// consent screen lives in the main scene, which is built after this object starts; a pending consent
// waits until that screen is attached (SetPrivacyUI) and its scene is up, then shows above it.
#pragma once

#include "ads/AdNetwork.h"
#include "ads/SDKData.h"
#include "app/EADType.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torvane {

class AdServiceFactory;
class Node;
class Prefs;
class PrivacyUI;

class SDKManager : public Behaviour {
  public:
    // What a build configures; held as given.
    struct Setup {
        bool Admob = false;
        bool AdmobTest = false;
        bool Gad = false;
        bool Umeng = false;
        bool TT = false;
        bool VendorAds = false;
        EADType bannerAdType = EADType::None;
        std::vector<EADType> rewardVideoQueue;
        std::vector<EADType> iosRewardVideoQueue;
        std::vector<EADType> interQueue;
        std::vector<EADType> iosInterQueue;

        Prefs* prefs = nullptr;                 // where "showPrivacy" lives; nullptr: asked every launch
        AdServiceFactory* services = nullptr;   // nullptr: the desktop's (no network adapters)
        std::filesystem::path sdkDataFile;      // the "SDKData" asset; empty: none
        std::function<void()> quitApplication;  // set on Android: refusing the consent quits
    };

    // A bare instance (the single-instance rule's) has nothing configured.
    SDKManager() = default;
    explicit SDKManager(Setup setup);

    Handle<PrivacyUI> privacyUI;
    int curRewardVideoIndex = 0;
    int curInterIndex = 0;
    RewardVideoCallBack rewardVideoCallBack;

    // The configuration asset, read on first use; nullptr when it is missing or unreadable.
    const SDKData* SdkData();

    // The consent gate; called once by Main at its first start.
    void InitSDKManager();
    // Attaches the consent screen with its buttons' labels ("同意", "拒绝" in Chinese); a consent asked
    // for before the screen existed is shown now.
    void SetPrivacyUI(PrivacyUI* panel, std::string agreeText, std::string refuseText);
    // The consent screen is waiting for the player's answer.
    bool ConsentPending() const { return consentPending_; }

    void ShowRewardVideo(RewardVideoCallBack callback);
    bool IsRewardVideoReady() const;
    void ShowInterAd();
    void LoadRewardVideo() {}
    void LoadInterAd() {}
    void ShowBanner() {}
    void HideBanner() {}
    void LoadGadRewardVideo() {}
    void ShowGadRewardVideo() {}
    void LoadTTRewardVideo() {}
    void ShowTTRewardVideo() {}
    void LoadAdmobRewardVideo() {}
    void ShowAdmobRewardVideo() {}

    EADType GetNextRewardVideoType();
    EADType GetNextInterType();

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void ShowConsent();
    void InitSdk();
    Node& CreateChild(const char* name);

    Setup setup_;
    std::string agreeText_;
    std::string refuseText_;
    std::optional<SDKData> sdkData;
    bool sdkDataRead_ = false;
    bool consentPending_ = false;
    bool consentShown_ = false;
    bool sdkStarted_ = false;
};

}  // namespace torvane
