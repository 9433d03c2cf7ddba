#include "atengine/response_framing.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "atengine/find_sub_str.h"
#include "atengine/pattern_scan.h"

namespace {

using Texts = std::vector<std::string>;

struct FramingCase {
  const char* name;
  Texts chunks;
  Texts queued;
  std::string left = "";  // the text still waiting afterwards
};

Texts frame(const Texts& chunks, std::string* left = nullptr) {
  Texts queued;
  ResponseFraming framing([&](std::string_view text) { queued.emplace_back(text); });
  for (const std::string& chunk : chunks) {
    framing.On_Recieve_SIO(
        std::span(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size()));
  }
  if (left != nullptr) {
    *left = framing.pendingText();
  }
  return queued;
}

const std::string kMast(ResponseFraming::kMastResponse);

const FramingCase kCases[] = {
    {"AnswerThenNotice",
     {"\r\n+CSQ: 20,99\r\n\r\nOK\r\n\r\n+CMTI: \"SM\",3\r\n"},
     {"\r\n+CSQ: 20,99\r\n\r\nOK\r\n", "\r\n+CMTI: \"SM\",3\r\n"}},
    {"AnswerSplitOverChunks",
     {"\r\n+CSQ: 2", "0,99\r\n\r\nO", "K\r\n"},
     {"\r\n+CSQ: 20,99\r\n\r\nOK\r\n"}},
    {"OkInsideQuotesDoesNotEnd", {"\r\n+ZX: \"OK\r\n\"", "\r\n"}, {}, "\r\n+ZX: \"OK\r\n\"\r\n"},
    {"OkWithoutLineFeedDoesNotEnd", {"\r\nOK\r"}, {}, "\r\nOK\r"},
    {"PromptIsCompleteByItself", {"\r\n> "}, {"\r\n> "}},
    {"EchoOfPromptCommandRemoved", {"AT+CMGS=20\r\r\n> "}, {"\r\n> "}},
    {"CellBroadcastTakesTheRest",
     {"\r\n+CBM: 88\r\n0011223344\r\n"},
     {"\r\n+CBM: 88\r\n0011223344\r\n"}},
    {"EchoRemoved", {"AT+CSQ\r\r\n+CSQ: 5,99\r\n\r\nOK\r\n"}, {"\r\n+CSQ: 5,99\r\n\r\nOK\r\n"}},
    {"SplitEchoKeepsEarlierTextInFront",
     {"\r\nxx", "AT+CS", "Q\r\r\n+CSQ: 5,99\r\n\r\nOK\r\n"},
     {"\r\nxx\r\n+CSQ: 5,99\r\n\r\nOK\r\n"}},
    {"TwoFinalWordsTwoResponses", {"\r\nOK\r\n\r\nERROR\r\n"}, {"\r\nOK\r\n", "\r\nERROR\r\n"}},
    {"CmeErrorWaitsForItsLine",
     {"\r\n+CME ERROR: ", "SIM not inserted\r\n"},
     {"\r\n+CME ERROR: SIM not inserted\r\n"}},
    {"LoneZdonrGetsFiller", {"\r\n+ZDONR: \"CMCC\"\r\n"}, {"+ZDONR: \"CMCC\"\r\n", kMast}},
    {"ZdonrAtPositionZeroQueuedOnce", {"+ZDONR: 1\r\n"}, {"+ZDONR: 1\r\n", kMast}},
    {"ZdonrAtPositionOneQueuedOnce", {"x+ZDONR: 1\r\n"}, {"+ZDONR: 1\r\n", kMast}},
    {"ZpasrThenAnswerLines",
     {"\r\n+ZPASR: \"UMTS\"\r\n\r\n+CSQ: 20,99\r\n\r\nOK\r\n"},
     {"+ZPASR: \"UMTS\"\r\n", "+CSQ: 20,99\r\n", "\r\nOK\r\n"}},
    {"NoticeLinesPastTheEndLeaveTheHead",
     {"ab\r\n+ZDONR: 1\r\n+Q\r\nz"},
     {"+ZDONR: 1\r\n", "+Q\r\n"},
     "ab"},
    {"NoticeInsideListOverTwoChunks",
     {"\r\n+CMGL: 1,1,,22\r\n0791AA\r\n\r\n+ZDONR: \"X\"\r\n",
      "\r\n+CMGL: 2,1,,22\r\n0791BB\r\n\r\nOK\r\n"},
     {"+ZDONR: \"X\"\r\n", kMast,
      "\r\n+CMGL: 1,1,,22\r\n0791AA\r\n\r\n+CMGL: 2,1,,22\r\n0791BB\r\n\r\nOK\r\n"}},
};

class FramingTable : public ::testing::TestWithParam<FramingCase> {};

TEST_P(FramingTable, QueuesExactTexts) {
  std::string left;
  EXPECT_EQ(frame(GetParam().chunks, &left), GetParam().queued);
  EXPECT_EQ(left, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Framing, FramingTable, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Framing, ChunkEndsAtFirstNulByte) {
  const std::string chunk("\r\nOK\r\n\0\r\nERROR\r\n", 16);
  EXPECT_EQ(frame({chunk}), Texts{"\r\nOK\r\n"});
}

// A stream of junk that never completes must not block the answers that follow it.
TEST(Framing, RecoversAfterFillingTheBuffer) {
  Texts chunks(101, std::string(1024, '5'));
  chunks.push_back("\r\nOK\r\n");
  chunks.push_back("\r\n+CSQ: 9,99\r\n\r\nOK\r\n");
  std::string left;
  const Texts queued = frame(chunks, &left);
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_TRUE(queued[0].ends_with("5555\r\nOK\r\n"));
  EXPECT_LE(queued[0].size(), ResponseFraming::kMaxText);
  EXPECT_EQ(queued[1], "\r\n+CSQ: 9,99\r\n\r\nOK\r\n");
  EXPECT_EQ(left, "");
}

TEST(Framing, EndFlagTable) {
  struct Case {
    const char* text;
    std::optional<std::size_t> end;
  } cases[] = {
      {"\r\nOK\r\n", 6},     {"\r\nOK\r", std::nullopt},    {"\"OK\r\n\"", std::nullopt},
      {"\r\n> ", 4},         {"\r\n+CBM: 1\r\nAB", 13},     {"", std::nullopt},
      {"\r\nRING\r\nxx", 8}, {"xx+CMTI: \"SM\",1\r\n", 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Find_At_Res_End_Flg(c.text), c.end);
  }
}

// The resumed search must give what Find_Sub_Str gives on the whole text, chunk after chunk.
TEST(PatternScan, MatchesFindSubStrOnGrowingTexts) {
  const std::vector<std::string_view> patterns = {"OK\r\n", "AT", "> ", "\"A", "K"};
  const char alphabet[] = "\"ATOK\r\n> x";
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    PatternScan quoted(patterns, true);
    PatternScan plain(patterns, false);
    std::string text;
    while (text.size() < 200) {
      const std::size_t grow = random() % 9;
      for (std::size_t i = 0; i < grow; ++i) {
        text.push_back(alphabet[random() % (sizeof alphabet - 1)]);
      }
      quoted.update(text);
      plain.update(text);
      for (std::size_t i = 0; i < patterns.size(); ++i) {
        ASSERT_EQ(quoted.position(i), Find_Sub_Str(text, patterns[i])) << text;
        const auto at = text.find(patterns[i]);
        ASSERT_EQ(plain.position(i),
                  at == std::string::npos ? std::nullopt : std::optional<std::size_t>(at));
      }
    }
  }
}

}  // namespace
