/*
 * Attaches the component of one service to the node each method is given, creating it there and
 * keeping no reference to it afterwards.
 */
#include "ads/AndroidAdServices.h"

#include "ads/UmengSDK.h"
#include "ads/VendorAdsSDK.h"
#include "engine/Node.h"

namespace torvane {

void AndroidAdServices::AddAdmobSDK(Node& node) {
    node.AddComponent<AdmobSDK>();
}

void AndroidAdServices::AddVendorAdsSDK(Node& node) {
    node.AddComponent<VendorAdsSDK>();
}

void AndroidAdServices::AddUmengSDK(Node& node) {
    node.AddComponent<UmengSDK>();
}

}  // namespace torvane
