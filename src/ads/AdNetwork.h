// What one ad network adapter offers the mediation: initialise, an interstitial, a rewarded video
// with its reward callback, a banner. An adapter is a component on its own object under the
// SDKManager; the network SDK behind it lives on the platform's side (the Android bridge).
#pragma once

#include <functional>

namespace torvane {

// Called when the network grants the reward; no arguments, no result.
using RewardVideoCallBack = std::function<void()>;

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual bool IsInterAdReady() = 0;
    virtual void LoadInterAd(bool videoMuted) = 0;
    virtual void ShowInterAd() = 0;

    virtual bool IsRewardVideoReady() = 0;
    virtual void LoadReardVideoAd(bool videoMuted) = 0;
    virtual void ShowRewardVideoAd(RewardVideoCallBack callback) = 0;

    virtual void LoadAndShowBanner() = 0;
    virtual void CloseBannerAdView() = 0;
};

}  // namespace torvane
