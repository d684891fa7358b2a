// The analytics component. When it first starts it starts the analytics service with an empty app key
// and an empty channel id. Where no service is given (every desktop build) it does nothing.
#pragma once

#include "engine/Component.h"

#include <string>

namespace torvane {

// The analytics SDK on the platform's side (Android); not owned.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void Start(const std::string& appKey, const std::string& channelId) = 0;
};

class UmengSDK : public Behaviour {
  public:
    UmengSDK() = default;
    explicit UmengSDK(AnalyticsService* service) : service_(service) {}

  protected:
    void Start() override;

  private:
    AnalyticsService* service_ = nullptr;
};

}  // namespace torvane
