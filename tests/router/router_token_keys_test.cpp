// Every text the router pages ask for by a literal key is in both token lists, so no label or
// alert falls back to showing its key.
#include <gtest/gtest.h>

#include "platform/testing/used_tokens.h"

namespace {

TEST(RouterTokenKeys, EveryKeyIsInBothLists) {
  const platform::UsedTokens used = platform::scanSources({
      .folders = {"router"},
      .keys =
          {
              std::regex(R"re(\blocalized\(\s*"([^"]*)"\))re"),
              std::regex(R"re(\bloc\(\s*QStringLiteral\("([^"]*)"\))re"),
              std::regex(R"re(\.bind\([^;]*?QStringLiteral\("([^"]*)"\))re"),
              std::regex(R"re(\b(?:runKeyAlert|runFieldAlert|runSaveAlert)\(\s*"([^"]*)")re"),
              std::regex(R"re(\{O::\w+, "([^"]*)"\})re"),
              std::regex(R"re(\{"[^"]*", "([^"]*)", \w+\})re"),
              // The router main screen's and the WLAN basic and LAN pages' captions and alerts.
              std::regex(R"re(\b(?:loc|refuse)\(\s*"([^"]*)"\))re"),
              std::regex(R"re(\{"wifi\w+Lable", "([^"]*)"\})re"),
              std::regex(R"re(\{"[^"]*", "\w+", "([^"]*)"\},\n)re"),
              std::regex(R"re("(Router_[^"]*)")re"),
              // Title, message and button.
              std::regex(R"re(localizedAlert\(\s*"([^"]*)",\s*"([^"]*)",\s*"([^"]*)"\))re"),
          },
  });
  ASSERT_GT(used.keys.size(), 50u) << "the scan found too few keys to be looking at the code";
  platform::expectInShippedLists(used);
}

}  // namespace
