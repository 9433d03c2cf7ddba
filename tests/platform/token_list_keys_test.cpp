// The shipped token lists against the code: every key the code asks for by a literal must be in
// the English list, and both lists must parse cleanly and hold the numbered entries the alerts use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/token_list.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TokenList shippedList(const char* folder) {
  return TokenList::parse(
      readFile(fs::path(LINKDESK_SOURCE_DIR) / "resources" / folder / "LanguageTokenList.txt"));
}

std::string unescapeLiteral(const std::string& literal) {
  std::string out;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] == '\\' && i + 1 < literal.size()) {
      const char next = literal[++i];
      out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : next);
    } else {
      out.push_back(literal[i]);
    }
  }
  return out;
}

struct UsedKeys {
  std::set<std::string> keys;
  std::set<int> numbers;
};

// Scans the program's sources (not the tests) for lookups with a literal argument.
UsedKeys keysUsedInCode() {
  static const std::regex byKey(R"re(Map_Name_Item_of_IndexString\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
  static const std::regex byNumber(R"re(Map_Name_Item_of_Index\(\s*(\d+)\s*\))re");
  UsedKeys used;
  for (const char* folder : {"app", "platform", "atengine", "datacard", "mainwindow", "connection",
                             "messaging", "contacts", "router"}) {
    const fs::path root = fs::path(LINKDESK_SOURCE_DIR) / folder;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = readFile(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), byKey), end; it != end; ++it) {
        used.keys.insert(unescapeLiteral((*it)[1]));
      }
      for (std::sregex_iterator it(text.begin(), text.end(), byNumber), end; it != end; ++it) {
        used.numbers.insert(std::stoi((*it)[1]));
      }
    }
  }
  return used;
}

TEST(TokenListKeysTest, EveryKeyUsedInCodeIsInTheEnglishList) {
  const TokenList english = shippedList("English.lproj");
  const UsedKeys used = keysUsedInCode();
  for (const std::string& key : used.keys) {
    EXPECT_TRUE(english.find(key).has_value()) << "missing key \"" << key << "\"";
  }
  for (const int number : used.numbers) {
    EXPECT_TRUE(english.findNumbered(number).has_value()) << "missing entry #" << number;
  }
}

TEST(TokenListKeysTest, ShippedListsParseCleanlyWithTheQuitAlertEntries) {
  for (const char* folder : {"English.lproj", "Russian.lproj"}) {
    SCOPED_TRACE(folder);
    const TokenList list = shippedList(folder);
    EXPECT_EQ(list.malformedLines(), 0u);
    EXPECT_TRUE(list.findNumbered(14).has_value());
    EXPECT_TRUE(list.findNumbered(15).has_value());
  }
}

}  // namespace
}  // namespace platform
