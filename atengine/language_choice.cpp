#include "atengine/language_choice.h"

#include <array>

#include "atengine/globals_inits.h"
#include "platform/parlango.h"
#include "platform/paths.h"
#include "platform/plist_file.h"
#include "platform/preferred_languages.h"

namespace {

constexpr std::array<std::string_view, 25> kLanguageNames = {
    "Arabic",    "Bulgarian", "Croatian",   "Czech",     "Danish",     "Dutch",   "English",
    "Estonian",  "French",    "German",     "Hungarian", "Indonesian", "Italian", "Japanese",
    "Norwegian", "Polish",    "Portuguese", "Romanian",  "Russian",    "Slovak",  "Spanish",
    "Swedish",   "Turkish",   "zh_CN",      "zh_TW"};

std::optional<std::string> storedLanguage() {
  const std::string& file = globalsForAccessors().settingFile();
  if (file.empty()) return std::nullopt;
  const platform::Result<platform::PlistValue> loaded = platform::loadPlistDictionary(file);
  if (!loaded.isOk()) return std::nullopt;
  const platform::PlistValue* name = loaded.value().find("CurrentLanguage");
  if (name == nullptr || name->asString() == nullptr) return std::nullopt;
  return *name->asString();
}

}  // namespace

std::string startupLanguageFolder(std::string_view firstLanguage) {
  if (firstLanguage == "ru") return "Russian.lproj";
  return "English.lproj";
}

std::optional<std::string> languageFolderForName(std::string_view name) {
  for (const std::string_view known : kLanguageNames) {
    if (known == name) return std::string(known) + ".lproj";
  }
  return std::nullopt;
}

std::optional<std::string> tokenListPath(std::string_view folder) {
  const std::string path = platform::joinPath(platform::joinPath(platform::resourcesDir(), folder),
                                              "LanguageTokenList.txt");
  if (!platform::fileExists(path)) return std::nullopt;
  return path;
}

void GlobalLoadTokenList() {
  const std::optional<std::string> name = storedLanguage();
  std::optional<std::string> folder = name ? languageFolderForName(*name) : std::nullopt;
  if (!folder) folder = startupLanguageFolder(platform::firstPreferredLanguage());
  Parlango_Init(tokenListPath(*folder));
  Parlango_Dump();
}
