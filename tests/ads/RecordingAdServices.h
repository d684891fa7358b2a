// An ad service factory for tests: adds no adapter, keeps which ones it was asked for, in order.
#pragma once

#include "ads/AdServiceFactory.h"
#include "engine/Node.h"

#include <string>
#include <vector>

namespace torvane::test {

class RecordingAdServices final : public AdServiceFactory {
  public:
    void AddAdmobSDK(Node& node) override { asked.push_back("Admob on " + node.Name()); }
    void AddVendorAdsSDK(Node& node) override { asked.push_back("VendorAds on " + node.Name()); }
    void AddUmengSDK(Node& node) override { asked.push_back("Umeng on " + node.Name()); }

    std::vector<std::string> asked;
};

}  // namespace torvane::test
