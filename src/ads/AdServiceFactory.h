// Makes the network and analytics components that the SDKManager's service set-up adds. The
// SDKManager creates each object ("AdmobSDK", "VendorAdsSDK", "UMengSDK"), parents it under itself
// and asks the factory for the component; the holder objects "GdtSDK" and "TTSDK" get none. A build
// without a network's SDK adds nothing to its object.
//
// The adapters read their identifiers from SDKManager::Instance().SdkData() when they first start.
#pragma once

namespace torvane {

class Node;

class AdServiceFactory {
  public:
    virtual ~AdServiceFactory() = default;

    virtual void AddAdmobSDK(Node& node) = 0;
    virtual void AddVendorAdsSDK(Node& node) = 0;
    // The analytics component: started with an empty app key and an empty channel id.
    virtual void AddUmengSDK(Node& node) = 0;
};

// The desktop: no network SDK exists, so no adapter is added; the analytics object gets the
// UmengSDK component that does nothing where no analytics service is present.
class DesktopAdServices final : public AdServiceFactory {
  public:
    void AddAdmobSDK(Node& node) override;
    void AddVendorAdsSDK(Node& node) override;
    void AddUmengSDK(Node& node) override;
};

}  // namespace torvane
