// The texts a part of the program asks the shipped token lists for by a literal, found by
// scanning its sources, and the check that the lists hold every one of them, so no label or
// alert of the running program falls back to showing its key.
#pragma once

#include <functional>
#include <initializer_list>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/token_list.h"

namespace platform {

struct UsedTokens {
  std::set<std::string> keys;
  std::set<int> entries;
};

struct TokenScan {
  // Folders under the source root; with `recursive`, their subfolders too.
  std::vector<std::string> folders = {};
  bool recursive = false;
  // Which files count, by file name; every .cpp and .h when unset.
  std::function<bool(const std::string&)> takes = {};
  // Each group a match fills is a key (its escapes undone, as the compiler does), or the number
  // of an entry.
  std::vector<std::regex> keys = {};
  std::vector<std::regex> entries = {};
  // Each string literal inside a group a match fills is a key: the caption tables.
  std::vector<std::regex> tables = {};
};

UsedTokens scanSources(const TokenScan& scan);

// The list shipped in resources/<language>.lproj.
TokenList shippedTokenList(const std::string& language);

// Fails the running test for each key or entry one of the lists lacks.
void expectInShippedLists(const UsedTokens& used,
                          std::initializer_list<const char*> languages = {"English", "Russian"});

}  // namespace platform
