// Every decoder of the command table, for every CmdType, on hostile parameter texts: the record
// it leaves never runs past its ParaLen, and missing arguments are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "atengine/at_cmd_table.h"
#include "tests/atengine/decoder_harness.h"

namespace {

std::vector<std::string> hostileTexts() {
  std::string manyItems;
  for (int i = 0; i < 400; ++i)
    manyItems += std::to_string(i) + ",\"" + std::string(30, 'x') + "\";";
  std::string manyGroups;
  for (int i = 0; i < 200; ++i) manyGroups += "(1,\"" + std::string(80, 'L') + "\",\"S\",\"1\",2),";
  return {
      "",
      std::string(5000, 'A'),
      std::string(3000, ','),
      std::string(2047, '"'),
      "-99999999999,99999999999,\"" + std::string(900, ' ') + "\"",
      std::string(3, static_cast<char>(0xFD)) + ";" + std::string(600, static_cast<char>(0xFE)),
      manyItems,
      manyGroups,
      "Read: 1,2,3," + std::string(500, '(') + "($)($)",
  };
}

TEST(DecoderBounds, NoDecoderWritesPastItsRecord) {
  const std::vector<std::string> texts = hostileTexts();
  for (const AtCmdRow& row : AtCmdTable) {
    for (std::uint8_t cmdType = 0; cmdType <= 5; ++cmdType) {
      for (std::size_t t = 0; t < texts.size(); ++t) {
        SCOPED_TRACE(testing::Message()
                     << row.nameText() << " CmdType " << int{cmdType} << " text " << t);
        const dectest::Decoded out = dectest::runDecoder(row.decoder, cmdType, texts[t]);
        ASSERT_LE(out.res->ParaLen, sizeof out.res->Paras);
        const std::uint8_t* end = out.res->Paras + sizeof out.res->Paras;
        const std::uint8_t* start = out.res->Paras + out.res->ParaLen;
        const std::uint8_t* changed =
            std::find_if(start, end, [](std::uint8_t b) { return b != dectest::kMarker; });
        ASSERT_EQ(changed, end) << "byte " << (changed - out.res->Paras) << " past the record";
      }
    }
  }
}

TEST(DecoderBounds, MissingArgumentsAreRefused) {
  _BK_AT_RES_T res{};
  auto msg = std::make_unique<_BK_AT_RES_MSG_T>();
  for (const AtCmdRow& row : AtCmdTable) {
    SCOPED_TRACE(row.nameText());
    for (std::uint8_t cmdType = 0; cmdType <= 5; ++cmdType) {
      res.CmdType = cmdType;
      EXPECT_LE(row.decoder(nullptr, nullptr), 0);
      EXPECT_LE(row.decoder(&res, nullptr), 0);
      EXPECT_LE(row.decoder(nullptr, msg.get()), 0);
      EXPECT_EQ(res.ParaLen, 0u);
    }
  }
}

}  // namespace
