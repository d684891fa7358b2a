/*
 * Asks for the variables in order of precedence and converts the first non-empty value to a
 * language.
 */
#include "platform/EnvSystemLocale.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/LocaleName.h"

namespace torvane {

EnvSystemLocale::EnvSystemLocale() : lookup([](const char* name) { return std::getenv(name); }) {}

EnvSystemLocale::EnvSystemLocale(Lookup lookup) : lookup(std::move(lookup)) {}

SystemLanguage EnvSystemLocale::Language() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // Calling an empty std::function would throw, so it counts as nothing set.
        const char* value = lookup ? lookup(name) : nullptr;
        if (value && *value) return LanguageFromLocaleName(value);
    }
    return LanguageFromLocaleName({});
}

}  // namespace torvane
