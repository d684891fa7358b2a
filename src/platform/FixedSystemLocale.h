// A system language fixed at construction, for tests and for a platform that has already read it: from
// a locale name ("zh_TW", "ja_JP") or as a ready SystemLanguage.
#pragma once

#include <string_view>
#include <utility>

#include "platform/SystemLocale.h"

namespace torvane {

class FixedSystemLocale : public SystemLocale {
  public:
    explicit FixedSystemLocale(std::string_view localeName);
    explicit FixedSystemLocale(SystemLanguage language) : language(std::move(language)) {}

    SystemLanguage Language() const override { return language; }

  private:
    SystemLanguage language;
};

}  // namespace torvane
