#include "uninstall/strings_table.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace uninstall {

namespace {

std::string unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
      out += text[i + 1] == 'n' ? '\n' : '\t';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string languageOf(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return {};
  std::string_view text(value);
  if (std::string_view(variable) == "LANGUAGE") return std::string(text.substr(0, text.find(':')));
  return std::string(text.substr(0, text.find_first_of("_.@")));
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
}

}  // namespace

StringsTable StringsTable::parse(const std::string& text) {
  StringsTable table;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("//")) continue;
    const std::size_t sep = line.find(" = ");
    if (sep == std::string::npos || sep == 0) continue;
    table.m_entries.emplace(line.substr(0, sep), unescape(std::string_view(line).substr(sep + 3)));
  }
  return table;
}

StringsTable StringsTable::load(const std::string& resourcesDir, const std::string& name) {
  const std::string file = "/" + name + ".strings";
  const std::string localized = readFile(resourcesDir + "/" + languageFolder() + file);
  return parse(localized.empty() ? readFile(resourcesDir + "/English.lproj" + file) : localized);
}

std::string StringsTable::value(const std::string& key) const {
  const auto it = m_entries.find(key);
  return it == m_entries.end() ? key : it->second;
}

std::string languageFolder() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string language = languageOf(variable);
    if (!language.empty()) return language == "ru" ? "Russian.lproj" : "English.lproj";
  }
  return "English.lproj";
}

}  // namespace uninstall
