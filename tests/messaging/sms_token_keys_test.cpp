// Every text key the messaging code asks for by a literal is in both token lists, so no label or
// alert of the message page shows its key.
#include <gtest/gtest.h>

#include "platform/testing/used_tokens.h"

namespace {

TEST(SmsTokenKeysTest, EveryKeyIsInBothLists) {
  platform::UsedTokens used = platform::scanSources({
      .folders = {"messaging", "messaging/page"},
      .takes = [](const std::string& name) { return name.ends_with(".cpp"); },
      .keys =
          {
              std::regex(R"re(\blocalized\(\s*"((?:[^"\\]|\\.)*)"\))re"),
              std::regex(R"re(\bloc\(\s*QStringLiteral\("([^"]*)"\)\))re"),
              std::regex(R"re(\b(?:tell|confirmed)\(\s*"([^"]*)"\))re"),
              std::regex(
                  R"re(\.bind\([^;]*?(?:QStringLiteral|QString::fromLatin1)\("([^"]*)"\))re"),
          },
  });
  // Keys the page takes from its tables of boxes, buttons and columns.
  used.keys.insert({"Inbox",
                    "Outbox",
                    "Draft",
                    "Local InBox",
                    "Local OutBox",
                    "Local Draft",
                    "(U)SIM InBox",
                    "(U)SIM OutBox",
                    "(U)SIM Draft",
                    "SMS_BTN_STR_NewMessage",
                    "SMS_BTN_STR_Reply",
                    "SMS_BTN_STR_Forward",
                    "SMS_BTN_STR_Delete",
                    "SMS_BTN_STR_SaveTo",
                    "username",
                    "text",
                    "Date/Time",
                    "Status",
                    "Mobilephone",
                    "date"});
  ASSERT_GT(used.keys.size(), 40u) << "the scan found too few keys to be looking at the code";
  platform::expectInShippedLists(used);
}

}  // namespace
