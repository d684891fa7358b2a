// The HYKB store app: opens a title's page in it. On Android the application's platform class
// ("{0}.App") does it; the desktop has no store app and shows the store website's page instead.
#pragma once

#include <string>

namespace torvane {

class StoreApp {
  public:
    virtual ~StoreApp() = default;
    // `gameId` is the store's game identifier (may be empty).
    virtual void OpenOnHYKB(const std::string& gameId) = 0;
};

}  // namespace torvane
