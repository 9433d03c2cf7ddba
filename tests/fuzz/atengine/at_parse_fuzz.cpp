// Feeds arbitrary response texts to the response parser, and through the command table to every
// decoder. Input: byte 0 picks the pending command's table row (139 or more: nothing pending),
// byte 1 its CmdType, the rest is the response text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "atengine/at_cmd_table.h"
#include "atengine/at_res_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  _BK_AT_CMD_T pending{};
  if (data[0] < AtCmdTable.size()) {
    pending.TargetModuleID = kModuleBackEnd;
    pending.SourceModuleID = kModuleDatacardManager;
    pending.CmdID = AtCmdTable[data[0]].CmdID;
    pending.CmdType = data[1];
  }
  // The framing hands over NUL-terminated texts; a NUL inside ends the text there as well.
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  text = text.substr(0, text.find('\0'));

  const auto res = std::make_unique<_BK_AT_RES_T>();
  std::int32_t complete = 0;
  Bk_Parse_At_Res_Message(res.get(), &complete, text, &pending);
  if (res->ParaLen > sizeof res->Paras) {
    __builtin_trap();
  }
  return 0;
}
