// Encoders of groups 0x02 (phonebook) and 0x03 (PIN and packet context). Each returns 0 when it
// wrote its parameters (or has none to write) and -1 when it refused the record and wrote
// nothing.
#include "atengine/at_cmd_paras.h"
#include "atengine/at_encoders.h"
#include "atengine/at_param_text.h"

namespace {

// "index,"number",type" with the index left out when 0 (a write to the first free entry) and the
// type position left empty when 0 (the modem chooses it from the number).
void appendEntryHead(AtParamText& text, std::int32_t index, const char (&number)[44],
                     std::int32_t type) {
  if (index != 0) {
    text.number(index);
  }
  text.literal(",").quoted(number).literal(",");
  if (type != 0) {
    text.number(type);
  }
}

// An entry with no text at all is a deletion of `index`, or nothing when the index is 0 too.
void appendDeletion(AtParamText& text, std::int32_t index) {
  if (index != 0) {
    text.number(index);
  }
}

int encodeRange(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CPBR_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                               [](AtParamText& text, const auto& p) {
                                                 text.number(p.index1);
                                                 if (p.index2 != 0) {
                                                   text.literal(",").number(p.index2);
                                                 }
                                               });
}

}  // namespace

int Make_Zusim_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_ZCPBM_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }

int Make_Cpbs_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CPBS_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) { text.quoted(p.storage); });
}

int Make_Cpbr_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRange(line, cmd);
}

int Make_Zcpbr_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRange(line, cmd);
}

int Make_Cpbf_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CPBF_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) { text.quoted(p.findtext); });
}

int Make_Cpbw_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CPBW_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                               [](AtParamText& text, const auto& p) {
                                                 if (!isPresent(p.number) && !isPresent(p.text)) {
                                                   appendDeletion(text, p.index);
                                                   return;
                                                 }
                                                 appendEntryHead(text, p.index, p.number, p.type);
                                                 text.literal(",").quoted(p.text);
                                               });
}

int Make_Zcpbw_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_ZCPBW_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) {
        if (!isPresent(p.number) && !isPresent(p.name) && !isPresent(p.number2) &&
            !isPresent(p.number3) && !isPresent(p.email)) {
          appendDeletion(text, p.index);
          return;
        }
        appendEntryHead(text, p.index, p.number, p.type);
        text.literal(",").quoted(p.name).literal(",").quoted(p.number2);
        text.literal(",").quoted(p.number3).literal(",").quoted(p.email);
      });
}

int Make_Cpin_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CPIN_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                               [](AtParamText& text, const auto& p) {
                                                 text.quoted(p.pin);
                                                 if (isPresent(p.newpin)) {
                                                   text.literal(",").quoted(p.newpin);
                                                 }
                                               });
}

int Make_Cpwd_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CPWD_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) {
        text.quoted(p.fac).literal(",").quoted(p.oldpwd).literal(",").quoted(p.newpwd);
      });
}

int Make_Cgdcont_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CGDCONT_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) {
        // An absent APN or PDP address leaves its position empty, so d_comp and h_comp keep theirs.
        text.number(p.cid).literal(",").quoted(p.PDP_type).literal(",");
        if (isPresent(p.APN)) {
          text.quoted(p.APN);
        }
        text.literal(",");
        if (isPresent(p.PDP_addr)) {
          text.quoted(p.PDP_addr);
        }
        text.literal(",").numbers({p.d_comp, p.h_comp});
      });
}

int Make_Ipr_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
