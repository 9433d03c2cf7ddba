#include "atengine/table_at_codec.h"

#include "atengine/at_line_generator.h"
#include "atengine/at_res_parser.h"

int TableAtCodec::generate(std::span<char> line, const _BK_AT_CMD_T& cmd) {
  if (line.size() < kAtCmdLineSize) {
    return -1;
  }
  return Bk_Generate_At_Cmd_Line(line.first<kAtCmdLineSize>(), &cmd);
}

int TableAtCodec::parse(_BK_AT_RES_T& res, std::int32_t& flag, const std::string& text,
                        const _BK_AT_CMD_T& pending) {
  return Bk_Parse_At_Res_Message(&res, &flag, text, &pending);
}
