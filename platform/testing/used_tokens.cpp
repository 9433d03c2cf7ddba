#include "platform/testing/used_tokens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string unescape(const std::string& literal) {
  std::string out;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] != '\\' || i + 1 == literal.size()) {
      out.push_back(literal[i]);
      continue;
    }
    const char next = literal[++i];
    out.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next);
  }
  return out;
}

// Calls take(group) for each group that a match of pattern in text fills.
template <typename Take>
void forEachGroup(const std::string& text, const std::regex& pattern, Take take) {
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    for (std::size_t i = 1; i < it->size(); ++i) {
      if ((*it)[i].matched) take((*it)[i].str());
    }
  }
}

void scanText(const TokenScan& scan, const std::string& text, UsedTokens& used) {
  static const std::regex literal(R"re("((?:[^"\\]|\\.)+)")re");
  for (const std::regex& pattern : scan.keys) {
    forEachGroup(text, pattern, [&](const std::string& key) { used.keys.insert(unescape(key)); });
  }
  for (const std::regex& pattern : scan.entries) {
    forEachGroup(text, pattern, [&](const std::string& n) { used.entries.insert(std::stoi(n)); });
  }
  for (const std::regex& pattern : scan.tables) {
    forEachGroup(text, pattern, [&](const std::string& table) {
      forEachGroup(table, literal,
                   [&](const std::string& key) { used.keys.insert(unescape(key)); });
    });
  }
}

bool takes(const TokenScan& scan, const fs::path& path) {
  if (scan.takes) return scan.takes(path.filename().string());
  return path.extension() == ".cpp" || path.extension() == ".h";
}

}  // namespace

UsedTokens scanSources(const TokenScan& scan) {
  UsedTokens used;
  for (const std::string& folder : scan.folders) {
    const fs::path root = fs::path(LINKDESK_SOURCE_DIR) / folder;
    if (!fs::is_directory(root)) {
      ADD_FAILURE() << root << " is not a folder";
      continue;
    }
    auto visit = [&](const fs::directory_entry& entry) {
      if (entry.is_regular_file() && takes(scan, entry.path())) {
        scanText(scan, readFile(entry.path()), used);
      }
    };
    if (scan.recursive) {
      for (const auto& entry : fs::recursive_directory_iterator(root)) visit(entry);
    } else {
      for (const auto& entry : fs::directory_iterator(root)) visit(entry);
    }
  }
  return used;
}

TokenList shippedTokenList(const std::string& language) {
  return TokenList::parse(readFile(fs::path(LINKDESK_SOURCE_DIR) / "resources" /
                                   (language + ".lproj") / "LanguageTokenList.txt"));
}

void expectInShippedLists(const UsedTokens& used, std::initializer_list<const char*> languages) {
  for (const char* language : languages) {
    const TokenList list = shippedTokenList(language);
    for (const std::string& key : used.keys) {
      EXPECT_TRUE(list.find(key).has_value()) << language << " lacks \"" << key << "\"";
    }
    for (const int entry : used.entries) {
      EXPECT_TRUE(list.findNumbered(entry).has_value()) << language << " lacks #" << entry;
    }
  }
}

}  // namespace platform
