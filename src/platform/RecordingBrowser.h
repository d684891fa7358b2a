// A browser for tests: opens nothing and keeps every address it was asked to open, in order.
#pragma once

#include "platform/Browser.h"

#include <string>
#include <vector>

namespace torvane {

class RecordingBrowser : public Browser {
  public:
    bool OpenURL(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace torvane
