// Encoders of groups 0x00 (basic) and 0x01 (messages). Each returns 0 when it wrote its
// parameters (or has none to write) and -1 when it refused the record and wrote nothing.
#include "atengine/at_cmd_paras.h"
#include "atengine/at_encoders.h"
#include "atengine/at_param_text.h"

int Make_Null_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Pwroff_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Cnma_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Cimi_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }

int Make_Cgsms_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Csms_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Cmgf_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Cmgl_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Cmgr_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Csdh_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}

int Make_Cscs_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CSCS_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) { text.quoted(p.chset); });
}

int Make_Cpms_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CPMS_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                               [](AtParamText& text, const auto& p) {
                                                 // Only the reading and the writing storage are
                                                 // set; mem3 stays as the modem has it.
                                                 text.quoted(p.mem1).literal(",").quoted(p.mem2);
                                               });
}

int Make_Csca_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CSCA_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet,
      [](AtParamText& text, const auto& p) { text.quoted(p.sca).literal(",").bareLast(p.tosca); });
}

// +CMGS and +CMGW announce the PDU only; the PDU itself is written after the modem's "> ".
int Make_Cmgs_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CMGS_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) { text.number(p.length); });
}

int Make_Cmgw_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CMGW_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                               [](AtParamText& text, const auto& p) {
                                                 text.numbers({p.length, p.stat});
                                               });
}

int Make_Cmss_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CMSS_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) { text.number(p.index); });
}

int Make_Cmgd_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CMGD_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) { text.number(p.index); });
}

int Make_Csmp_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CSMP_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                               [](AtParamText& text, const auto& p) {
                                                 text.numbers({p.fo, p.vp, p.pid, p.dcs});
                                               });
}

int Make_Cnmi_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CNMI_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                               [](AtParamText& text, const auto& p) {
                                                 text.numbers({p.mode, p.mt, p.bm, p.ds, p.bfr});
                                               });
}
