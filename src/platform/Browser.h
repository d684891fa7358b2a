// The system's web browser: opens a web address. Whether the page really opened is not reported
// back to the game beyond the platform's own answer.
#pragma once

#include <string>

namespace torvane {

class Browser {
  public:
    virtual ~Browser() = default;
    virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace torvane
