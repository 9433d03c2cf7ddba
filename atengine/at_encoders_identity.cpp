// Encoders of groups 0x06 (identity and signal) and 0x07 (SIM toolkit). Each returns 0 when it
// wrote its parameters (or has none to write) and -1 when it refused the record and wrote
// nothing.
#include "atengine/at_cmd_paras.h"
#include "atengine/at_encoders.h"
#include "atengine/at_param_text.h"

namespace {

// The answer to a toolkit input request is printed bare as the last parameter.
int encodeInputAnswer(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_ZINPR_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) {
        text.number(p.format).literal(",").bareLast(p.text);
      });
}

}  // namespace

int Make_Csq_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Gmr_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zrssi_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Cgsn_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zpinpuk_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Cgmm_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Cnum_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_ZVN_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zstm_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zdistr_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }

int Make_Zselm_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Zseli_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Zbk_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}

int Make_Zinpr_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeInputAnswer(line, cmd);
}

int Make_Zinkr_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeInputAnswer(line, cmd);
}
