/*
 * Leaves both ad objects without a component on the desktop and attaches only the analytics one.
 */
#include "ads/AdServiceFactory.h"

#include "ads/UmengSDK.h"
#include "engine/Node.h"

namespace torvane {

void DesktopAdServices::AddAdmobSDK(Node&) {}

void DesktopAdServices::AddVendorAdsSDK(Node&) {}

void DesktopAdServices::AddUmengSDK(Node& node) {
    node.AddComponent<UmengSDK>();
}

}  // namespace torvane
