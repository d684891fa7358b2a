// The desktop's store app: the title's page on the store's web host, "/a/{id}.htm", in the browser.
#pragma once

#include "platform/StoreApp.h"

namespace torvane {

class Browser;

class BrowserStoreApp : public StoreApp {
  public:
    BrowserStoreApp(Browser& browser, std::string webHost);
    void OpenOnHYKB(const std::string& gameId) override;

  private:
    Browser& browser_;
    std::string webHost_;
};

}  // namespace torvane
