/*
 * Starts the analytics service, if one was given, when the component starts.
 */
#include "ads/UmengSDK.h"

namespace torvane {

void UmengSDK::Start() {
    if (service_) service_->Start("", "");
}

}  // namespace torvane
