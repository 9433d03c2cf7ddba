// The user's preferred language, in place of the first entry of the user default
// "AppleLanguages": the first entry of $LANGUAGE as written ("ru:en" gives "ru", "pt_BR" stays
// "pt_BR"), else the language part of the first set one of LC_ALL, LC_MESSAGES and LANG
// ("ru_RU.UTF-8" gives "ru"), else "en".
#pragma once

#include <functional>
#include <string>

namespace platform {

// Reads one environment variable; null or empty counts as unset.
using EnvLookup = std::function<const char*(const char* name)>;

std::string firstPreferredLanguage();
std::string firstPreferredLanguage(const EnvLookup& env);

}  // namespace platform
