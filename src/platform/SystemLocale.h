// Where the system language comes from. The Linux build reads the locale environment
// (EnvSystemLocale); the SDL build will ask SDL for the preferred locale; tests and a platform that has
// already read the language use FixedSystemLocale.
#pragma once

#include "platform/SystemLanguage.h"

namespace torvane {

class SystemLocale {
  public:
    virtual ~SystemLocale() = default;
    virtual SystemLanguage Language() const = 0;
};

}  // namespace torvane
