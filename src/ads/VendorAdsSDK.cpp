/*
 * Keeps its node across scene changes and copies both platforms' game ids from the shared
 * configuration, leaving them empty when that is missing.
 */
#include "ads/VendorAdsSDK.h"

#include "ads/SDKManager.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"

namespace torvane {

void VendorAdsSDK::Awake() {
    SceneManager::DontDestroyOnLoad(GetNode());
}

void VendorAdsSDK::Start() {
    if (const SDKData* data = Singleton<SDKManager>::Instance(GetWorld()).SdkData()) {
        androidGameId = data->vendorAdsAndroidGameId;
        IOSGameId = data->vendorAdsIOSGameId;
    }
}

}  // namespace torvane
