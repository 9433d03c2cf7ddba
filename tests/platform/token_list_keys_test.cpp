// The shipped token lists against the code: every key the code asks for by a literal must be in
// both lists, and both lists must parse cleanly and hold the numbered entries the alerts use.
#include <gtest/gtest.h>

#include "platform/testing/used_tokens.h"

namespace platform {
namespace {

// The program's sources (not the tests), for lookups with a literal argument: the framework's
// own calls anywhere, and the shared lookup in the folders whose pages have no key test of their
// own.
TEST(TokenListKeysTest, EveryKeyUsedInCodeIsInBothLists) {
  UsedTokens used = scanSources({
      .folders = {"app", "platform", "atengine", "datacard", "mainwindow", "connection",
                  "messaging", "contacts", "router"},
      .recursive = true,
      .keys = {std::regex(R"re(Map_Name_Item_of_IndexString\(\s*"((?:[^"\\]|\\.)*)"\s*\))re")},
      .entries = {std::regex(R"re(Map_Name_Item_of_Index\(\s*(\d+)\s*\))re")},
  });
  const UsedTokens shared = scanSources({
      .folders = {"app", "platform", "atengine", "datacard"},
      .recursive = true,
      .keys = {std::regex(R"re(\blocalized\(\s*"((?:[^"\\]|\\.)*)"\s*\))re")},
      .entries = {std::regex(R"re(\blocalizedEntry\(\s*(\d+)\s*\))re")},
  });
  used.keys.insert(shared.keys.begin(), shared.keys.end());
  used.entries.insert(shared.entries.begin(), shared.entries.end());
  ASSERT_GT(used.keys.size(), 10u) << "the scan found too few keys to be looking at the code";
  expectInShippedLists(used);
}

TEST(TokenListKeysTest, ShippedListsParseCleanlyWithTheQuitAlertEntries) {
  for (const char* language : {"English", "Russian"}) {
    SCOPED_TRACE(language);
    const TokenList list = shippedTokenList(language);
    EXPECT_EQ(list.malformedLines(), 0u);
    EXPECT_TRUE(list.findNumbered(14).has_value());
    EXPECT_TRUE(list.findNumbered(15).has_value());
  }
}

}  // namespace
}  // namespace platform
