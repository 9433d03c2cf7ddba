// Feeds arbitrary command records to the command line generator and through the command table to
// every encoder, and checks the one property that keeps a record from reaching further than its
// own command: a generated line holds no control character but its final carriage return.
// Input: byte 0 picks the table row, byte 1 the CmdType, the rest is Paras and sets ParaLen.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "atengine/at_cmd_table.h"
#include "atengine/at_line_generator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || data[0] >= AtCmdTable.size()) {
    return 0;
  }
  _BK_AT_CMD_T cmd{};
  cmd.TargetModuleID = kModuleBackEnd;
  cmd.CmdID = AtCmdTable[data[0]].CmdID;
  cmd.CmdType = data[1];
  const std::size_t paraLen = std::min(size - 2, sizeof cmd.Paras);
  std::memcpy(cmd.Paras, data + 2, paraLen);
  cmd.ParaLen = static_cast<std::uint16_t>(paraLen);

  std::array<char, kAtCmdLineSize> line;
  const int result = Bk_Generate_At_Cmd_Line(line, &cmd);
  const std::string_view text(line.data(), strnlen(line.data(), line.size()));
  if (text.size() == line.size()) {
    __builtin_trap();  // unterminated
  }
  if (result != 0) {
    if (!text.empty()) {
      __builtin_trap();
    }
    return 0;
  }
  if (!text.starts_with("AT") || !text.ends_with('\r')) {
    __builtin_trap();
  }
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x20) {
      __builtin_trap();
    }
  }
  return 0;
}
