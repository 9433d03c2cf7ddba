// Every caption key the main window asks for by a literal is in both token lists, so no label
// falls back to showing its key. Optional entries (portal addresses, hook variants) are looked up
// with locOptional and are not required.
#include <gtest/gtest.h>

#include "platform/testing/used_tokens.h"

namespace {

TEST(MainWindowTokenKeys, CaptionKeysAreInBothLists) {
  platform::UsedTokens used = platform::scanSources({
      .folders = {"mainwindow", "platform/ui"},
      .takes = [](const std::string& name) { return name.ends_with(".cpp"); },
      .keys =
          {
              std::regex(R"re(\bloc\(\s*QStringLiteral\("([^"]*)"\))re"),
              std::regex(R"re(\bloc\(\s*"([^"]*)"\))re"),
              std::regex(R"re(\.bind\([^;]*?QStringLiteral\("([^"]*)"\))re"),
              // The settings window's captions, given to its builders as plain texts.
              std::regex(R"re(\bcaption\(\w+,\s*"([^"]*)")re"),
              std::regex(R"re(\bbutton<\w+>\(\w+,\s*"([^"]*)")re"),
              std::regex(R"re(\{"[^"]*",\s*"Diag_\w+",\s*"([^"]*)"\})re"),
              std::regex(R"re(std::pair\{QStringLiteral\("([^"]*)"\))re"),
          },
  });
  ASSERT_GT(used.keys.size(), 30u) << "the scan found too few keys to be looking at the code";
  // The entries the window takes through named constants.
  used.entries.insert({12, 13, 14, 30, 31, 32});
  platform::expectInShippedLists(used);
}

}  // namespace
