#pragma once

#include <map>
#include <string>

namespace uninstall {

// A localized strings table: UTF-8 lines "key = text", "//" comment lines, "\n" and "\t" escapes
// in the text. A key the table lacks reads as the key itself, so a missing or partial table still
// gives every phase of the window a distinct title.
class StringsTable {
 public:
  // The table `name` (e.g. "InfoPlist") of the language folder of `resourcesDir` chosen by the
  // environment, falling back to English; a missing or unreadable file gives an empty table.
  static StringsTable load(const std::string& resourcesDir, const std::string& name);
  static StringsTable parse(const std::string& text);

  std::string value(const std::string& key) const;

 private:
  std::map<std::string, std::string> m_entries;
};

// The language folder for the user's language: the first entry of LANGUAGE, else the language
// part of LC_ALL, LC_MESSAGES or LANG; "ru" gives "Russian.lproj", anything else "English.lproj".
std::string languageFolder();

}  // namespace uninstall
