/*
 * Gates the ad and analytics set-up behind the player's stored consent, and hands out ad networks
 * in rotation. InitSDKManager either goes straight to InitSdk or marks the consent as pending;
 * ShowConsent then runs from there or from SetPrivacyUI, whichever supplies the last missing
 * piece, and the agree button leads to InitSdk. The configuration file is read separately, when
 * SdkData is first asked for. The two rotations share one function but keep their own positions.
 */
#include "ads/SDKManager.h"

#include "ads/AdServiceFactory.h"
#include "app/Main.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "platform/Prefs.h"
#include "progress/UConst.h"
#include "screens/PrivacyUI.h"

#include <fstream>
#include <sstream>

namespace torvane {

SDKManager::SDKManager(Setup setup)
    : Admob(setup.Admob),
      AdmobTest(setup.AdmobTest),
      Gad(setup.Gad),
      Umeng(setup.Umeng),
      TT(setup.TT),
      VendorAds(setup.VendorAds),
      bannerAdType(setup.bannerAdType),
      rewardVideoQueue(std::move(setup.rewardVideoQueue)),
      iosRewardVideoQueue(std::move(setup.iosRewardVideoQueue)),
      interQueue(std::move(setup.interQueue)),
      iosInterQueue(std::move(setup.iosInterQueue)),
      prefs_(setup.prefs),
      services_(setup.services),
      sdkDataFile_(std::move(setup.sdkDataFile)),
      quitApplication_(std::move(setup.quitApplication)) {}

void SDKManager::Awake() {
    SceneManager::DontDestroyOnLoad(GetNode());
}

// The flag is set before the read, so a missing or malformed file is tried and logged once and
// later calls just return nullptr. A non-null result points into this object, so callers must not
// keep it longer.
const SDKData* SDKManager::SdkData() {
    if (!sdkDataRead_) {
        sdkDataRead_ = true;
        std::ifstream in(sdkDataFile_, std::ios::binary);
        if (sdkDataFile_.empty() || !in) {
            Log::Error("ads", "SDKData missing: {}", sdkDataFile_.string());
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            sdkData = ParseSDKData(text.str());
        }
    }
    return sdkData ? &*sdkData : nullptr;
}

void SDKManager::InitSDKManager() {
    if (prefs_ && prefs_->GetInt(UConst::Key_Show_Privacy, 0) > 0) {
        InitSdk();
        return;
    }
    // Set before the call, because ShowConsent returns at once while nothing is pending.
    consentPending_ = true;
    ShowConsent();
}

void SDKManager::SetPrivacyUI(PrivacyUI* panel, std::string agreeText, std::string refuseText) {
    privacyUI = panel;
    agreeText_ = std::move(agreeText);
    refuseText_ = std::move(refuseText);
    ShowConsent();
}

void SDKManager::ShowConsent() {
    PrivacyUI* panel = privacyUI.Get();
    if (!consentPending_ || !panel) return;
    // The consent names the game as the catalogue does.
    const std::string& name = Singleton<Main>::Instance(GetWorld()).GetCurZelkGameData().name;
    // An empty catalogue name leaves the panel's own in place.
    if (!name.empty()) panel->gameName = name;
    panel->ShowPrivacyUI(
        agreeText_, refuseText_,
        [this] {
            // Cleared first, so a panel attached later does not ask again; refusing leaves it set
            // and stores nothing.
            consentPending_ = false;
            if (prefs_) prefs_->SetInt(UConst::Key_Show_Privacy, 1);
            InitSdk();
        },
        [this] {
            // Without the consent the game is not played on a phone; elsewhere the screen stays.
            if (quitApplication_) quitApplication_();
        });
}

Node& SDKManager::CreateChild(const char* name) {
    Node& child = GetWorld().CreateNode(name);
    child.SetParent(GetNode(), true);
    return child;
}

void SDKManager::InitSdk() {
    // Each service must exist once: a second run would start a network's SDK twice.
    if (sdkStarted_) return;
    sdkStarted_ = true;
    // Declared outside the choice below so that the reference stays valid to the end of this call
    // when no factory was given.
    DesktopAdServices desktop;
    AdServiceFactory& services = services_ ? *services_ : desktop;
    if (Admob) {
        services.AddAdmobSDK(CreateChild("AdmobSDK"));
        Log::Info("ads", "admobtest{}", AdmobTest ? "True" : "False");
    }
    if (VendorAds) services.AddVendorAdsSDK(CreateChild("VendorAdsSDK"));
    if (Gad) CreateChild("GdtSDK");
    if (Umeng) services.AddUmengSDK(CreateChild("UMengSDK"));
    if (TT) CreateChild("TTSDK");
}

namespace {

// The next network of a rotation: wraps at the end, never skips.
EADType TakeNext(const std::vector<EADType>& queue, int& index) {
    if (queue.empty()) {
        Log::Error("ads", "empty ad queue");
        return EADType::None;
    }
    // The position may rest one past the end: with two networks, calls take 0 and 1 and leave 2,
    // which the third call resets to 0. The check also catches a bad value written to the public
    // index.
    if (index < 0 || index >= static_cast<int>(queue.size())) index = 0;
    EADType taken = queue[static_cast<std::size_t>(index)];
    ++index;
    return taken;
}

}  // namespace

EADType SDKManager::GetNextRewardVideoType() {
    return TakeNext(rewardVideoQueue, curRewardVideoIndex);
}

EADType SDKManager::GetNextInterType() {
    return TakeNext(interQueue, curInterIndex);
}

void SDKManager::ShowRewardVideo(RewardVideoCallBack callback) {
    rewardVideoCallBack = std::move(callback);
    GetNextRewardVideoType();
}

bool SDKManager::IsRewardVideoReady() const {
    // No network is asked: the position after the current one only has to lie in the queue, which
    // an empty queue has none of.
    int next = curRewardVideoIndex + 1;
    // With one network and position 0, next is 1 and wraps to 0, which is below 1: ready. With
    // none it also becomes 0, but 0 is not below 0.
    if (next >= static_cast<int>(rewardVideoQueue.size())) next = 0;
    return next < static_cast<int>(rewardVideoQueue.size());
}

void SDKManager::ShowInterAd() {
    GetNextInterType();
}

}  // namespace torvane
