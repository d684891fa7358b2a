// The system browser: opens a web address outside the game.
#pragma once

#include <string>

namespace torvane {

class Browser {
  public:
    virtual ~Browser() = default;
    // False (logged) when the address could not be handed to the system.
    virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace torvane
