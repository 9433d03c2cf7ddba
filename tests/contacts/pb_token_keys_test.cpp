// Every text the phonebook page, its sheet, the contact picker and the call pages ask for by a
// literal key is in both token lists, so no label or alert falls back to showing its key.
#include <gtest/gtest.h>

#include "platform/testing/used_tokens.h"

namespace {

bool phonebookFile(const std::string& name) {
  return name.ends_with(".cpp") &&
         (name.starts_with("pb") || name.starts_with("PbModel") ||
          name.starts_with("selectWindowControl") || name.starts_with("PinCheck_NotNum") ||
          name.starts_with("call"));
}

TEST(PhonebookTokenKeys, EveryKeyIsInBothLists) {
  const platform::UsedTokens used = platform::scanSources({
      .folders = {"contacts"},
      .takes = phonebookFile,
      .keys =
          {
              std::regex(R"re(\bloc\(\s*QStringLiteral\("([^"]*)"\))re"),
              std::regex(R"re(\.bind\([^;]*?QStringLiteral\("([^"]*)"\))re"),
              std::regex(R"re(\b(?:alert|askOkCancel)\(\s*"([^"]*)"\))re"),
              std::regex(R"re(\{contacts::k\w+,\s*"([^"]*)"\})re"),
              // The call page's state label, its alerts (title first) and its other texts.
              std::regex(R"re(\bshowState\(\s*"([^" ][^"]*)"\))re"),
              std::regex(R"re(\balert\([^;"]*,\s*"([^"]*)"\))re"),
              std::regex(R"re(\blocalised\(\s*"([^"]*)"\))re"),
          },
  });
  ASSERT_GT(used.keys.size(), 30u) << "the scan found too few keys to be looking at the code";
  platform::expectInShippedLists(used);
}

}  // namespace
