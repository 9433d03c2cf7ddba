#include "atengine/at_line_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "atengine/at_cmd_paras.h"
#include "atengine/at_cmd_table.h"
#include "encoder_harness.h"

namespace {

using enctest::bytesOf;
using enctest::makeCmd;
using enctest::oneValue;
using enctest::setText;
using enctest::textBytes;

struct GeneratedLine {
  int result;
  std::string text;
  bool tailIntact;  // every byte behind the NUL still the marker
};

GeneratedLine generate(const _BK_AT_CMD_T& cmd) {
  std::array<char, kAtCmdLineSize> area;
  area.fill(static_cast<char>(enctest::kMarker));
  GeneratedLine out{};
  out.result = Bk_Generate_At_Cmd_Line(area, &cmd);
  const std::size_t length = strnlen(area.data(), area.size());
  out.text.assign(area.data(), length);
  out.tailIntact = true;
  for (std::size_t i = length + 1; i < area.size(); ++i) {
    out.tailIntact = out.tailIntact && area[i] == static_cast<char>(enctest::kMarker);
  }
  return out;
}

std::vector<std::uint8_t> dial(const char* number) {
  _AT_D_EXEC_CMD_PARA_T p{};
  setText(p.number, number);
  return bytesOf(p);
}

std::vector<std::uint8_t> cpbw(std::int32_t index, const char* number, const char* text) {
  _AT_CPBW_SET_CMD_PARA_T p{};
  p.index = index;
  setText(p.number, number);
  p.type = 129;
  setText(p.text, text);
  return bytesOf(p);
}

struct LineCase {
  const char* label;
  std::uint16_t cmdId;
  std::uint8_t cmdType;
  std::vector<std::uint8_t> paras;
  std::optional<std::string> expected;  // nullopt: no line at all (-1)
  std::optional<std::uint16_t> paraLen = std::nullopt;
};

std::vector<LineCase> lineCases() {
  return {
      {"bare attention", 0x0001, 1, {}, "AT\r"},
      {"power down", 0x0002, 1, {}, "AT$QCPWRDN\r"},
      {"signal", 0x0601, 1, {}, "AT+CSQ\r"},
      {"read suffix", 0x0301, 3, {}, "AT+CPIN?\r"},
      {"test suffix", 0x0202, 4, {}, "AT+CPBR=?\r"},
      {"set with value", 0x0104, 2, oneValue(0), "AT+CMGF=0\r"},
      {"hang up with blank", 0x0402, 1, {}, "ATH E1\r"},
      {"loudness behind the letter", 0x0405, 1, oneValue(2), "ATL2\r"},
      {"ZCIN both values", 0x050F, 2, bytesOf(_AT_ZCIN_SET_CMD_PARA_T{1, 0}), "AT+ZCIN=1,0\r"},
      {"phonebook delete", 0x0204, 2, cpbw(5, "", ""), "AT+CPBW=5\r"},
      {"phonebook nothing", 0x0204, 2, cpbw(0, "", ""), "AT+CPBW=\r"},
      {"voice dial", 0x0401, 1, dial("+79161234567"), "ATD+79161234567;\r"},
      {"video dial", 0x0411, 1, dial("+79161234567"), "ATD+79161234567\r"},
      {"USSD", 0x0525, 2, textBytes("1,\"*100#\",15"), "AT+CUSD=1,\"*100#\",15\r"},
      {"wrong length still sends the bare set", 0x0104, 2, oneValue(0), "AT+CMGF=\r", 8},
      {"unsafe text still sends the bare set", 0x0525, 2, textBytes("1,\"*1#\r\""), "AT+CUSD=\r"},
      {"refused voice dial sends nothing", 0x0401, 1, dial("112;+CFUN=0"), std::nullopt},
      {"refused video dial sends nothing", 0x0411, 1, dial(""), std::nullopt},
      {"dial of wrong length sends nothing", 0x0401, 1, dial("112"), std::nullopt, 8},
      {"unknown CmdID", 0x0999, 1, {}, std::nullopt},
      {"unsolicited-only row", 0x0110, 1, {}, std::nullopt},
      {"CmdType 0", 0x0601, 0, {}, std::nullopt},
      {"abort kind", 0x0401, 5, dial("112"), std::nullopt},
      {"CmdType 6", 0x0601, 6, {}, std::nullopt},
  };
}

TEST(AtLineGenerator, RecordToExactLine) {
  for (const LineCase& c : lineCases()) {
    SCOPED_TRACE(c.label);
    const GeneratedLine line = generate(makeCmd(c.cmdId, c.cmdType, c.paras, c.paraLen));
    EXPECT_TRUE(line.tailIntact);
    if (c.expected) {
      EXPECT_EQ(line.result, 0);
      EXPECT_EQ(line.text, *c.expected);
    } else {
      EXPECT_EQ(line.result, -1);
      EXPECT_EQ(line.text, "");
    }
  }
}

TEST(AtLineGenerator, LineThatWouldNotFitIsRefused) {
  // "AT+CUSD=" and "\r" leave room for 2038 parameter characters in 2047.
  const std::string fits(2038, '1');
  const GeneratedLine ok = generate(makeCmd(0x0525, 2, textBytes(fits)));
  EXPECT_EQ(ok.result, 0);
  EXPECT_EQ(ok.text, "AT+CUSD=" + fits + "\r");

  const GeneratedLine tooLong = generate(makeCmd(0x0525, 2, textBytes(fits + "1")));
  EXPECT_EQ(tooLong.result, -1);
  EXPECT_EQ(tooLong.text, "");
}

TEST(AtLineGenerator, EveryRowWithAnEmptyRecordGivesItsBareLine) {
  // No encoder finds a record of length 0 acceptable, so every row's line is its name and the
  // suffix alone; the dial rows, which must never go out without a number, give none.
  static constexpr const char* kSuffixes[] = {"", "", "=", "?", "=?"};
  for (const AtCmdRow& row : AtCmdTable) {
    for (std::uint8_t cmdType = kCmdTypeExecute; cmdType <= kCmdTypeTest; ++cmdType) {
      SCOPED_TRACE(testing::Message() << row.nameText() << " CmdType " << int{cmdType});
      const GeneratedLine line = generate(makeCmd(row.CmdID, cmdType, {}));
      if (row.encoder == nullptr || row.CmdID == 0x0401 || row.CmdID == 0x0411) {
        EXPECT_EQ(line.result, -1);
        EXPECT_EQ(line.text, "");
      } else {
        EXPECT_EQ(line.result, 0);
        EXPECT_EQ(line.text, "AT" + std::string(row.nameText()) + kSuffixes[cmdType] + "\r");
      }
      EXPECT_TRUE(line.tailIntact);
    }
  }
}

TEST(AtLineGenerator, MissingRecordIsRefused) {
  std::array<char, kAtCmdLineSize> area;
  area.fill('x');
  EXPECT_EQ(Bk_Generate_At_Cmd_Line(area, nullptr), -1);
  EXPECT_EQ(area[0], '\0');
}

}  // namespace
