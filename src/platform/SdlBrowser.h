// Opens web addresses in the system's browser through SDL_OpenURL.
#pragma once

#include "platform/Browser.h"

namespace torvane {

class SdlBrowser : public Browser {
  public:
    bool OpenURL(const std::string& url) override;
};

}  // namespace torvane
