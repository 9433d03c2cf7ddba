// The AT processor's line codec over the command table: Bk_Generate_At_Cmd_Line and
// Bk_Parse_At_Res_Message.
#pragma once

#include "atengine/bk_atproc.h"

class TableAtCodec : public AtLineCodec {
 public:
  int generate(std::span<char> line, const _BK_AT_CMD_T& cmd) override;
  int parse(_BK_AT_RES_T& res, std::int32_t& flag, const std::string& text,
            const _BK_AT_CMD_T& pending) override;
};
