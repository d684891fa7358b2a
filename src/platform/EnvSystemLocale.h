// The system language of a desktop Linux session, from the environment the C library reads for
// message texts: LC_ALL, then LC_MESSAGES, then LANG, the first one set and not empty. The variables
// are read when asked, through a lookup the tests may replace.
#pragma once

#include <functional>

#include "platform/SystemLocale.h"

namespace torvane {

class EnvSystemLocale : public SystemLocale {
  public:
    // Returns the variable's value, or nullptr when it is not set.
    using Lookup = std::function<const char*(const char* name)>;

    EnvSystemLocale();
    explicit EnvSystemLocale(Lookup lookup);

    SystemLanguage Language() const override;

  private:
    Lookup lookup;
};

}  // namespace torvane
