#include "platform/preferred_languages.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

std::string_view lookup(const EnvLookup& env, const char* name) {
  const char* value = env(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

std::string firstPreferredLanguage() {
  return firstPreferredLanguage([](const char* name) { return std::getenv(name); });
}

std::string firstPreferredLanguage(const EnvLookup& env) {
  const std::string_view language = lookup(env, "LANGUAGE");
  const std::string_view first = language.substr(0, language.find(':'));
  if (!first.empty()) return std::string(first);
  for (const char* name : std::array{"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view locale = lookup(env, name);
    if (locale.empty()) continue;
    const std::string_view part = locale.substr(0, locale.find_first_of("_.@"));
    if (!part.empty()) return std::string(part);
  }
  return "en";
}

}  // namespace platform
