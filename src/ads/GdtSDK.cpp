/*
 * Drives the three kinds of GDT ad through the Java glue class. Start copies the identifiers from
 * the SDKManager's configuration and initialises the SDK with the app id. Loading an ad makes a
 * listener, hands it with the placement id to the glue, and keeps the ad object that comes back.
 * The listener's calls reach static handlers by callback name; for interstitials and rewarded
 * videos, OnAdLoaded sets the flag that a later show depends on. Without a bridge, the load
 * methods return before making anything.
 */
#include "ads/GdtSDK.h"

#include "ads/AndroidDemoUtils.h"
#include "ads/SDKManager.h"
#include "engine/Log.h"
#include "engine/Singleton.h"

#include <cctype>

namespace torvane {
namespace {

constexpr int kBannerWidth = 375;
constexpr int kBannerHeight = 60;

// The glue's Java method name ("onAdLoaded") as the callback's name ("OnAdLoaded").
std::string CallbackName(const std::string& method) {
    // Only the first letter changes, giving the spelling the handlers compare with. The cast to
    // unsigned char matters because toupper is undefined for negative char values.
    std::string name = method;
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// The JNI type of one of the glue's listener interfaces ("Lcom/zelk/torvane/GdtGlue$BannerListener;").
std::string ListenerType(std::string glueClass, const char* kind) {
    // JNI descriptors separate packages with slashes, whereas the glue's name is passed with dots
    // everywhere else. The parameter is taken by value, so the setup's own string keeps its dots.
    for (char& c : glueClass)
        if (c == '.') c = '/';
    return "L" + glueClass + "$" + kind + ";";
}

// The text is expected as the first argument; with no arguments, or a first one of another type,
// the log line just ends after its colon.
std::string ErrorMessage(const std::vector<JavaValue>& args) {
    const std::string* msg = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    return msg ? *msg : std::string();
}

}  // namespace

void GdtSDK::Start() {
    // The identifiers come first because InitSDK passes appid to the glue.
    InitID();
    InitSDK();
}

void GdtSDK::InitID() {
    const SDKData* data = Singleton<SDKManager>::Instance(GetWorld()).SdkData();
    if (!data) {
        Log::Error(TagForLog, "no ad configuration, so no GDT identifiers");
        return;
    }
    appid = data->gadAPPID;
    // Interstitials and banners take their V2 fields; the configuration also holds an id without
    // that suffix for both, which is not used here.
    intersititialPosId = data->gadInterteristalPosIDV2;
    rewardVideoPosId = data->gadRewardVideoPosID;
    bannerPosId = data->gadBannerPosIDV2;
    nativeExpressPosId = data->gadNativeExpressPosId;
}

void GdtSDK::InitSDK() {
    if (!setup_.bridge) return;
    setup_.bridge->CallStatic(setup_.glueClass, "init", "(Landroid/app/Activity;Ljava/lang/String;)V",
                              {AndroidDemoUtils::GetActivity(*setup_.bridge), appid});
}

// Callers must have checked the bridge, which is dereferenced here unconditionally. The handler is
// a plain function pointer and the lambda captures nothing else, so a call arriving after this
// component is gone touches only static state.
JavaObject GdtSDK::NewListener(const char* kind, void (*onCall)(const std::string& callback,
                                                                const std::vector<JavaValue>& args)) {
    return setup_.bridge->NewListener(
        setup_.glueClass + "$" + kind,
        [onCall](const std::string& method, const std::vector<JavaValue>& args) {
            onCall(CallbackName(method), args);
        });
}

// ---- Interstitial

bool GdtSDK::IsInterAdReady() {
    // Both halves are needed: the flag is shared by all instances but the ad object belongs to
    // one. A new instance may find the flag still set from an earlier one, and is not ready until
    // it has loaded its own ad.
    bool ready = interAd && isInterAdLoaded;
    Log::Info(TagForLog, "{}", ready ? "InterAd Is Ready" : "InterAd Is Not Ready");
    return ready;
}

void GdtSDK::LoadInterAd(bool videoMuted) {
    // An ad that is loaded but not yet shown is kept, so repeated calls do not replace it, and a
    // new `videoMuted` has no effect on it.
    if (IsInterAdReady()) return;
    Log::Info(TagForLog, "Call LoadInterAd");
    // The flag can still be true here when another instance set it; left so, the new object would
    // count as ready before its own OnAdLoaded.
    isInterAdLoaded = false;
    if (!setup_.bridge) return;
    listeners_.inter = NewListener("InterstitialListener", &GdtSDK::UnifiedInterstitialAdListener);
    interAd = AsObject(setup_.bridge->CallStatic(
        setup_.glueClass, "newInterstitial",
        "(Landroid/app/Activity;Ljava/lang/String;" + ListenerType(setup_.glueClass, "InterstitialListener") +
            ")Ljava/lang/Object;",
        {AndroidDemoUtils::GetActivity(*setup_.bridge), intersititialPosId, listeners_.inter}));
    if (!interAd) return;
    setup_.bridge->Call(interAd, "setVideoMuted", "(Z)V", {videoMuted});
    setup_.bridge->Call(interAd, "load", "()V");
}

void GdtSDK::ShowInterAd() {
    // When nothing is ready this call only starts a load, with sound on. It shows no ad even once
    // that load completes; the caller has to ask again.
    if (!IsInterAdReady()) {
        LoadInterAd(false);
        return;
    }
    setup_.bridge->Call(interAd, "show", "()V");
    // One load serves one show. With the flag cleared, the next ShowInterAd starts a fresh load
    // instead of showing this object again.
    isInterAdLoaded = false;
    Log::Info(TagForLog, "Call ShowInterAd");
}

void GdtSDK::UnifiedInterstitialAdListener(const std::string& callback, const std::vector<JavaValue>& args) {
    // This alone makes the interstitial ready. OnVideoCached is merely logged, so showing does not
    // wait for it.
    if (callback == "OnAdLoaded") {
        isInterAdLoaded = true;
        Log::Info(TagForLog, "Inter OnAdLoaded");
    } else if (callback == "OnError") {
        Log::Info(TagForLog, "Inter OnError:{}", ErrorMessage(args));
    } else if (callback == "OnVideoCached") {
        Log::Info(TagForLog, "OnVideoCached");
    } else {
        Log::Info(TagForLog, "Inter {}", callback);
    }
}

// ---- Rewarded video

bool GdtSDK::IsRewardVideoReady() {
    return rewardVideoAd && isRewardVideoLoaded;
}

// Unlike LoadInterAd, this does not keep a video that is already loaded: the flag drops at once
// and a new ad object replaces the old one.
void GdtSDK::LoadReardVideoAd(bool videoMuted) {
    isRewardVideoLoaded = false;
    if (!setup_.bridge) return;
    listeners_.reward = NewListener("RewardVideoListener", &GdtSDK::RewardVideoADListener);
    rewardVideoAd = AsObject(setup_.bridge->CallStatic(
        setup_.glueClass, "newRewardVideo",
        "(Landroid/app/Activity;Ljava/lang/String;" + ListenerType(setup_.glueClass, "RewardVideoListener") +
            ")Ljava/lang/Object;",
        {AndroidDemoUtils::GetActivity(*setup_.bridge), rewardVideoPosId, listeners_.reward}));
    if (!rewardVideoAd) return;
    setup_.bridge->Call(rewardVideoAd, "setVideoMuted", "(Z)V", {videoMuted});
    setup_.bridge->Call(rewardVideoAd, "load", "()V");
}

void GdtSDK::ShowRewardVideoAd(RewardVideoCallBack callback) {
    // Cleared before the readiness test, so a refused show leaves no earlier reward behind. In
    // that case the new callback is dropped too and no load is started; callers should test
    // IsRewardVideoReady first.
    rewardVideoCallBack = nullptr;
    if (!IsRewardVideoReady()) return;
    rewardVideoCallBack = std::move(callback);
    setup_.bridge->Call(rewardVideoAd, "show", "()V");
    isRewardVideoLoaded = false;
}

// The reward is granted on OnRewarded alone; any other callback, such as one for closing the
// video, grants nothing.
void GdtSDK::RewardVideoADListener(const std::string& callback, const std::vector<JavaValue>&) {
    if (callback == "OnAdLoaded") isRewardVideoLoaded = true;
    // A copy: the reward may start another video, which replaces the callback.
    if (callback == "OnRewarded" && rewardVideoCallBack) {
        RewardVideoCallBack reward = rewardVideoCallBack;
        reward();
    }
    Log::Info(TagForLog, "RewardVideo {}", callback);
}

// ---- Banner

void GdtSDK::LoadAndShowBanner() {
    if (!setup_.bridge) return;
    listeners_.bannerView = NewListener("BannerListener", &GdtSDK::BannerAdListener);
    // The two I's in the signature are the width and height, so the arguments must stay in the
    // order 375, 60.
    banner = AsObject(setup_.bridge->CallStatic(setup_.glueClass, "newBanner",
                                                "(Landroid/app/Activity;Ljava/lang/String;II" +
                                                    ListenerType(setup_.glueClass, "BannerListener") +
                                                    ")Ljava/lang/Object;",
                                                {AndroidDemoUtils::GetActivity(*setup_.bridge), bannerPosId,
                                                 kBannerWidth, kBannerHeight, listeners_.bannerView}));
    if (!banner) return;
    setup_.bridge->Call(banner, "loadAndShow", "()V");
    // The view belongs to the banner object, so it can be asked for only after newBanner has
    // succeeded. The true passed on is ShowView's isWrapContent.
    JavaObject view = AsObject(setup_.bridge->Call(banner, "getView", "()Landroid/view/View;"));
    AndroidDemoUtils::ShowView(*setup_.bridge, view, true);
}

// Does nothing before a first banner exists. The object is kept after closing, and
// LoadAndShowBanner makes a new one rather than reopening it.
void GdtSDK::CloseBannerAdView() {
    if (banner && setup_.bridge) setup_.bridge->Call(banner, "close", "()V");
}

void GdtSDK::BannerAdListener(const std::string& callback, const std::vector<JavaValue>&) {
    Log::Info(TagForLog, "Banner {}", callback);
}

}  // namespace torvane
