// Every text the dial-up pages ask the token lists for is in both lists: keys given to the
// lookups, the captions of the pages' tables, and the numbered entries.
#include <gtest/gtest.h>

#include "platform/testing/used_tokens.h"

namespace {

TEST(DialTokens, EveryKeyAndEntryIsInBothLists) {
  const platform::UsedTokens used = platform::scanSources({
      .folders = {"connection"},
      .takes =
          [](const std::string& name) {
            return name.starts_with("dial") || name.starts_with("connection_statistics");
          },
      .keys =
          {
              std::regex(R"re(\blocalized\(\s*"([^"]+)"\))re"),
              std::regex(R"re(\bformatNumber\(\s*"([^"]+)")re"),
              std::regex(R"re(\bloc\(\s*QStringLiteral\("([^"]+)"\))re"),
              std::regex(R"re(\.bind\([^;]*?QStringLiteral\("([^"]+)"\))re"),
              // The caption tables: {"outlet", "key"} pairs.
              std::regex(R"re(\{"[A-Za-z_0-9]+",\s*"([^"]+)"\})re"),
          },
      // Numbered entries, also both of a choice ("toggle ? 38 : 19").
      .entries = {std::regex(
          R"re((?:localizedEntry|locEntry)\((?:[^()?]*\?\s*(\d+)\s*:\s*)?(\d+)\s*\))re")},
      // The keys of the rows and cells.
      .tables = {std::regex(R"re(k(?:RowLabelKeys|MatrixCells)\{([^;]*)\};)re")},
  });
  ASSERT_GT(used.keys.size(), 60u) << "the scan found too few keys to be looking at the code";
  ASSERT_GE(used.entries.size(), 8u);
  platform::expectInShippedLists(used);
  // After a disconnect the button's title is entry 17, which must read as the connect label.
  const platform::TokenList english = platform::shippedTokenList("English");
  EXPECT_EQ(english.findNumbered(17), english.find("STRING_CONNECT_LABEL"));
}

}  // namespace
