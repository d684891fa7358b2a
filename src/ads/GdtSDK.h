// The Tencent GDT network: interstitials, rewarded videos and banners, reached through the
// application's Android glue class for the GDT SDK (Setup::glueClass). The glue makes the SDK's ad
// objects from a placement id and a listener, and turns the SDK's listeners into three Java
// interfaces of its own (InterstitialListener, RewardVideoListener, BannerListener) whose methods
// carry the callbacks' names. The SDK calls them on its threads; the bridge hands each call to the
// main thread, so the loaded flags and the reward callback are only touched there.
//
// The loaded flags and the reward callback are static: shared by every instance and kept after one.
#pragma once

#include "ads/AdNetwork.h"
#include "engine/Component.h"
#include "platform/android/AndroidBridge.h"

#include <string>
#include <vector>

namespace torvane {

class GdtSDK : public Behaviour, public AdNetwork {
  public:
    struct Setup {
        AndroidBridge* bridge = nullptr;
        std::string glueClass = "com.zelk.torvane.GdtGlue";
    };

    GdtSDK() = default;
    explicit GdtSDK(Setup setup) : setup_(std::move(setup)) {}

    static inline const std::string TagForLog = "GdtSDK";
    static inline bool isInterAdLoaded = false;
    static inline bool isRewardVideoLoaded = false;
    static inline RewardVideoCallBack rewardVideoCallBack;

    std::string appid;
    std::string bannerPosId;
    std::string intersititialPosId;
    std::string rewardVideoPosId;
    std::string nativeExpressPosId;
    JavaObject interAd;
    JavaObject rewardVideoAd;
    JavaObject banner;

    void InitID();
    void InitSDK();

    bool IsInterAdReady() override;
    void LoadInterAd(bool videoMuted) override;
    void ShowInterAd() override;
    bool IsRewardVideoReady() override;
    void LoadReardVideoAd(bool videoMuted) override;
    void ShowRewardVideoAd(RewardVideoCallBack callback) override;
    void LoadAndShowBanner() override;
    void CloseBannerAdView() override;

  protected:
    void Start() override;

  private:
    // The listener objects of the current ads; a replaced ad's late callbacks are dropped with its listener.
    struct Listeners {
        JavaObject inter, reward, bannerView;
    };
    JavaObject NewListener(const char* kind,
                           void (*onCall)(const std::string& callback, const std::vector<JavaValue>& args));
    static void UnifiedInterstitialAdListener(const std::string& callback,
                                              const std::vector<JavaValue>& args);
    static void RewardVideoADListener(const std::string& callback, const std::vector<JavaValue>& args);
    static void BannerAdListener(const std::string& callback, const std::vector<JavaValue>& args);

    Setup setup_;
    Listeners listeners_;
};

}  // namespace torvane
