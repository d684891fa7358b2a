// The store app on a phone: the application's own Android class opens the title's page.
#pragma once

#include "app/AndroidApp.h"
#include "engine/Log.h"
#include "platform/StoreApp.h"

namespace torvane {

class AndroidStoreApp final : public StoreApp {
  public:
    AndroidStoreApp(AndroidBridge& bridge, const std::string& identifier) : app_(bridge, identifier) {}

    void OpenOnHYKB(const std::string& gameId) override {
        if (!app_.OpenOnHYKB(gameId)) Log::Error("store", "{} could not open the store app", app_.ClassName());
    }

  private:
    AndroidApp app_;
};

}  // namespace torvane
