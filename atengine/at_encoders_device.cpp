// Encoders of group 0x05 (device, network and services). Each returns 0 when it wrote its
// parameters (or has none to write) and -1 when it refused the record and wrote nothing.
#include <cstring>
#include <string_view>

#include "atengine/at_cmd_paras.h"
#include "atengine/at_encoders.h"
#include "atengine/at_param_text.h"

namespace {

// +CUSD and +ZBANDI carry their whole parameter text, NUL-terminated, in Paras; whatever
// CmdType and ParaLen say. A text without its NUL inside Paras is refused.
int encodeWholeText(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  if (cmd == nullptr) {
    return -1;
  }
  const char* paras = reinterpret_cast<const char*>(cmd->Paras);
  const std::size_t length = strnlen(paras, sizeof cmd->Paras);
  if (length == sizeof cmd->Paras) {
    return -1;
  }
  return AtParamText().bareLast(std::string_view(paras, length)).writeTo(line);
}

// +CRSM is assembled piece by piece in an area of 159 characters, each piece at most 149; a
// record whose text would not fit is refused whole rather than sent cut short.
constexpr std::size_t kCrsmTextMax = 159;
constexpr std::size_t kCrsmPieceMax = 149;

}  // namespace

int Make_Zpcb_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zswv_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zdon_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zdnt_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zrst_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zpas_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zimsi_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Ztxp_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zcrs_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zecc_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Clcc_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zdet_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zstopt_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zstart_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Zcspower_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_ZMSN_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }

int Make_Zdiag_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Zdata_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Zsdp_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Zsaf_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Cmut_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Clip_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Clvl_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Zftm_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Cmvl_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Zoprt_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_Zsmsd_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_CREG_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  static_assert(sizeof(_AT_CREG_SET_CMD_RES_PARA_T) == sizeof(std::int32_t));
  return encodeOneValue(line, cmd, kCmdTypeSet);
}

int Make_Zsca_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_ZSCA_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) { text.quoted(p.value); });
}

int Make_Zsnt_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_ZSNT_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                               [](AtParamText& text, const auto& p) {
                                                 text.numbers({p.modePref, p.selMode, p.acqOrder});
                                               });
}

int Make_ZCIN_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_ZCIN_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                               [](AtParamText& text, const auto& p) {
                                                 text.numbers({p.para, p.secondPara});
                                               });
}

// No class is sent: the lock applies to every class the modem knows.
int Make_Clck_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CLCK_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                               [](AtParamText& text, const auto& p) {
                                                 text.quoted(p.fac).literal(",").number(p.mode);
                                                 if (isPresent(p.passwd)) {
                                                   text.literal(",").quoted(p.passwd);
                                                 }
                                               });
}

// The operator is printed bare: the sender writes it with its quotes when the format needs them.
int Make_Cops_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_COPS_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) {
        text.numbers({p.mode, p.format}).literal(",").bare(p.oper).literal(",").number(p.AcT);
      });
}

int Make_CUSD_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeWholeText(line, cmd);
}

int Make_ZBANDI_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeWholeText(line, cmd);
}

// Only the fourth value is sent; the first three are kept for the record's shape.
int Make_Zcdrun_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_ZCDRUN_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) { text.number(p.mode); });
}

int Make_CBST_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CBST_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                               [](AtParamText& text, const auto& p) {
                                                 text.numbers({p.speed, p.name, p.ce});
                                               });
}

// 3GPP TS 27.007 §8.18: command[,fileid[,P1,P2,P3[,data]]]. A file of 0 ends the text after the
// command, a negative P1 after the file.
int Make_Crsm_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_CRSM_SET_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& text, const auto& p) {
        if (p.command < 1) {
          text.refuse();
          return;
        }
        text.number(p.command);
        if (p.fileid <= 0) {
          return;
        }
        text.literal(",").number(p.fileid);
        if (p.P1 < 0) {
          return;
        }
        text.literal(",").numbers({p.P1, p.P2, p.P3});
        if (isPresent(p.data)) {
          const std::size_t before = text.text().size();
          text.literal(",").quoted(p.data);
          if (text.text().size() - before > kCrsmPieceMax) {
            text.refuse();
          }
        }
        if (text.text().size() > kCrsmTextMax) {
          text.refuse();
        }
      });
}
