// The ad networks of an Android build: the AdMob placeholder, the VendorAds adapter and the analytics
// component. The analytics service itself is not reached through the bridge yet, so its component
// starts nothing.
#pragma once

#include "ads/AdServiceFactory.h"

namespace torvane {

class AndroidAdServices final : public AdServiceFactory {
  public:
    void AddAdmobSDK(Node& node) override;
    void AddVendorAdsSDK(Node& node) override;
    void AddUmengSDK(Node& node) override;
};

}  // namespace torvane
