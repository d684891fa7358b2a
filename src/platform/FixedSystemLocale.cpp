/*
 * Converts the name once, at construction; later calls return the stored language.
 */
#include "platform/FixedSystemLocale.h"

#include "platform/LocaleName.h"

namespace torvane {

FixedSystemLocale::FixedSystemLocale(std::string_view localeName)
    : language(LanguageFromLocaleName(localeName)) {}

}  // namespace torvane
