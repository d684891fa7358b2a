// The VendorAds network: it only reads its game ids; its SDK is not started.
#pragma once

#include "engine/Component.h"

#include <string>

namespace torvane {

class VendorAdsSDK : public Behaviour {
  public:
    std::string androidGameId;
    std::string IOSGameId;
    std::string placements1 = "rewardedVideo";
    std::string placements2 = "video";

    void InitVendorAds() {}

  protected:
    void Awake() override;
    void Start() override;
};

// The AdMob and Pangle networks are present as components only.
class AdmobSDK : public Component {};
class TTSDK : public Component {};

}  // namespace torvane
