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

SDKManager::SDKManager(Setup setup) : setup_(std::move(setup)) {}

void SDKManager::Awake() {
    SceneManager::DontDestroyOnLoad(GetNode());
}

const SDKData* SDKManager::SdkData() {
    if (!sdkDataRead_) {
        sdkDataRead_ = true;
        std::ifstream in(setup_.sdkDataFile, std::ios::binary);
        if (setup_.sdkDataFile.empty() || !in) {
            Log::Error("ads", "SDKData missing: {}", setup_.sdkDataFile.string());
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            sdkData = ParseSDKData(text.str());
        }
    }
    return sdkData ? &*sdkData : nullptr;
}

void SDKManager::InitSDKManager() {
    if (setup_.prefs && setup_.prefs->GetInt(UConst::Key_Show_Privacy, 0) > 0) {
        InitSdk();
        return;
    }
    consentPending_ = true;
    ShowConsent();
}

void SDKManager::SetPrivacyUI(PrivacyUI* panel, std::string agreeText, std::string refuseText) {
    privacyUI = panel;
    agreeText_ = std::move(agreeText);
    refuseText_ = std::move(refuseText);
    ShowConsent();
}

void SDKManager::LateUpdate() {
    ShowConsent();
}

void SDKManager::ShowConsent() {
    PrivacyUI* panel = privacyUI.Get();
    // Shown once its scene is up, and after that scene's own screens have come up this frame, so
    // that nothing covers it.
    if (!consentPending_ || consentShown_ || !panel || !panel->GetNode().ActiveInHierarchy()) return;
    consentShown_ = true;
    // The consent names the game as the catalogue does.
    const std::string& name = Singleton<Main>::Instance(GetWorld()).GetCurZelkGameData().name;
    if (!name.empty()) panel->gameName = name;
    panel->ShowPrivacyUI(
        agreeText_, refuseText_,
        [this] {
            consentPending_ = false;
            consentShown_ = false;
            if (setup_.prefs) setup_.prefs->SetInt(UConst::Key_Show_Privacy, 1);
            InitSdk();
        },
        [this] {
            // Without the consent the game is not played on a phone; elsewhere the screen stays.
            if (setup_.quitApplication) setup_.quitApplication();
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
    DesktopAdServices desktop;
    AdServiceFactory& services = setup_.services ? *setup_.services : desktop;
    if (setup_.Admob) {
        services.AddAdmobSDK(CreateChild("AdmobSDK"));
        Log::Info("ads", "admobtest{}", setup_.AdmobTest ? "True" : "False");
    }
    if (setup_.VendorAds) services.AddVendorAdsSDK(CreateChild("VendorAdsSDK"));
    if (setup_.Gad) CreateChild("GdtSDK");
    if (setup_.Umeng) services.AddUmengSDK(CreateChild("UMengSDK"));
    if (setup_.TT) CreateChild("TTSDK");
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
    return TakeNext(setup_.rewardVideoQueue, curRewardVideoIndex);
}

EADType SDKManager::GetNextInterType() {
    return TakeNext(setup_.interQueue, curInterIndex);
}

void SDKManager::ShowRewardVideo(RewardVideoCallBack callback) {
    rewardVideoCallBack = std::move(callback);
    GetNextRewardVideoType();
}

bool SDKManager::IsRewardVideoReady() const {
    // No network is asked: the position after the current one only has to lie in the queue, which
    // an empty queue has none of.
    int next = curRewardVideoIndex + 1;
    if (next >= static_cast<int>(setup_.rewardVideoQueue.size())) next = 0;
    return next < static_cast<int>(setup_.rewardVideoQueue.size());
}

void SDKManager::ShowInterAd() {
    GetNextInterType();
}

}  // namespace torvane
