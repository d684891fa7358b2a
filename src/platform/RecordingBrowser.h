// Test double of the browser: records every address it is asked to open, in order.
#pragma once

#include "platform/Browser.h"

#include <string>
#include <vector>

namespace torvane {

class RecordingBrowser : public Browser {
  public:
    std::vector<std::string> opened;

    bool OpenURL(const std::string& url) override;
};

}  // namespace torvane
