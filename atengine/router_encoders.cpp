// Encoders of the router commands. Their texts are printed bare, so every text is checked under
// the safe-text rule (and the separator rules of +ZWANSTP and +ZBDATAST) before a line is built.
#include "atengine/router_encoders.h"

#include <string_view>

#include "atengine/at_param_text.h"
#include "atengine/router_paras.h"

namespace {

constexpr std::string_view kProfileSeparator = "($)";

// A +ZWANSTP profile text may not hold the separator that joins the profile texts.
template <std::size_t N>
void profileText(AtParamText& text, const char (&field)[N], bool last) {
  const std::optional<std::string_view> value = fieldText(field);
  if (value && value->find(kProfileSeparator) != std::string_view::npos) text.refuse();
  if (last) {
    text.bareLast(field);
  } else {
    text.bare(field).literal(kProfileSeparator);
  }
}

void formatProfile(AtParamText& t, const _AT_ZWANSTP_SET_CMD_PARA_T& r) {
  const std::string_view op(r.op, strnlen(r.op, sizeof r.op));
  t.bare(r.op).literal(",").number(r.index);
  // "r" (read) and "d" (delete) name a profile by its index alone.
  if (op == "r" || op == "d") return;
  t.literal(",");
  profileText(t, r.profile, false);
  profileText(t, r.apn, false);
  profileText(t, r.apnsetting, false);
  profileText(t, r.dialnumber, false);
  profileText(t, r.authtype, false);
  profileText(t, r.user, false);
  profileText(t, r.password, false);
  profileText(t, r.pdptype, false);
  profileText(t, r.pdpsetting, false);
  profileText(t, r.pdpaddress, false);
  profileText(t, r.dnstype, false);
  profileText(t, r.primdns, false);
  profileText(t, r.secdns, true);
}

// The +ZBDATAST texts are blank-separated: a blank inside one would shift the rest.
template <std::size_t N>
void blankFreeText(AtParamText& text, const char (&field)[N]) {
  const std::optional<std::string_view> value = fieldText(field);
  if (value && value->find(' ') != std::string_view::npos) text.refuse();
  text.bare(field);
}

}  // namespace

int Make_APUPNP_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_APWIFION_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_APFWFILTR_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_APFWSERON_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_APFWSERR_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_ZRESTORE_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_ZWANCNT_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}
int Make_APWPSON_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}

int Make_APDHCP_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_APDHCP_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                             [](AtParamText& t, const _AT_APDHCP_CMD_PARA_T& r) {
                                               t.bare(r.ip).literal(",").bare(r.mask).literal(",");
                                               t.numbers({r.dhcp_enable, r.lease}).literal(",");
                                               t.bare(r.start_ip).literal(",").bareLast(r.end_ip);
                                             });
}

int Make_APWIFIST_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_APWIFIST_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& t, const _AT_APWIFIST_CMD_PARA_T& r) {
        t.number(r.apmode).literal(",").bare(r.ssid).literal(",").bare(r.channel).literal(",");
        t.number(r.hidessid).literal(",").bareLast(r.rate);
      });
}

int Make_APWIFIAU_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_APWIFIAU_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& t, const _AT_APWIFIAU_CMD_PARA_T& r) {
        t.numbers({r.aumode, r.maxnum});
      });
}

int Make_APWIFISH_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_APWIFISH_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& t, const _AT_APWIFISH_CMD_PARA_T& r) {
        t.numbers({r.shmode, r.keyindex}).literal(",");
        t.bare(r.key1).literal(",").bare(r.key2).literal(",");
        t.bare(r.key3).literal(",").bare(r.key4).literal(",");
        t.numbers({r.keymodel1, r.keymodel2, r.keymodel3, r.keymodel4});
      });
}

int Make_APWIFIW_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_APWIFIW_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& t, const _AT_APWIFIW_CMD_PARA_T& r) {
        t.numbers({r.wpamode, r.encryption}).literal(",").bareLast(r.key);
      });
}

int Make_APFWFILTON_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_APFWFILTON_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& t, const _AT_APFWFILTON_CMD_PARA_T& r) {
        t.numbers({r.enable, r.policy});
      });
}

int Make_APFWFILTW_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_APFWFILTW_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& t, const _AT_APFWFILTW_CMD_PARA_T& r) {
        t.numbers({r.op, r.index, r.protocol, r.action}).literal(",");
        t.bare(r.name).literal(",").bare(r.destip).literal(",").bare(r.srcip).literal(",");
        t.numbers({r.destportbegin, r.destportend, r.srcportbegin, r.srcportend});
        t.literal(",").bareLast(r.mac);
      });
}

int Make_APFWSERW_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_APFWSERW_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& t, const _AT_APFWSERW_CMD_PARA_T& r) {
        t.numbers({r.op, r.index}).literal(",").bare(r.ip).literal(",");
        t.numbers({r.portstart, r.portend, r.protocol}).literal(",").bareLast(r.name);
      });
}

int Make_APFWDMZ_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_APFWDMZ_CMD_PARA_T>(line, cmd, kCmdTypeSet,
                                              [](AtParamText& t, const _AT_APFWDMZ_CMD_PARA_T& r) {
                                                t.number(r.enable).literal(",").bareLast(r.ip);
                                              });
}

// Sent as execute, blank-separated and without an equals sign.
int Make_ZCBC_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_ZCBC_CMD_PARA_T>(line, cmd, kCmdTypeExecute,
                                           [](AtParamText& t, const _AT_ZCBC_CMD_PARA_T& r) {
                                             t.number(r.status).literal(" ").number(r.level);
                                           });
}

int Make_ZWANSTP_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  if (cmd != nullptr && cmd->CmdType == kCmdTypeExecute) {
    return encodeRecord<AtZwanstpText>(
        line, cmd, kCmdTypeExecute,
        [](AtParamText& t, const AtZwanstpText& r) { t.bareLast(r.value); });
  }
  return encodeRecord<_AT_ZWANSTP_SET_CMD_PARA_T>(line, cmd, kCmdTypeSet, formatProfile);
}

int Make_ZBDATAST_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_ZBDATAST_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& t, const _AT_ZBDATAST_CMD_PARA_T& r) {
        t.number(r.seconds).literal(" ").number(r.extra1).literal(" ").number(r.extra2);
        t.literal(" ");
        blankFreeText(t, r.extratext1);
        t.literal(" ");
        blankFreeText(t, r.extratext2);
        t.literal(" ").number(r.kbytes);
      });
}

int Make_ZBODATA_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<std::uint8_t>(line, cmd, kCmdTypeSet,
                                    [](AtParamText& t, std::uint8_t value) { t.number(value); });
}

int Make_APWPSST_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeRecord<_AT_APWPSST_CMD_PARA_T>(
      line, cmd, kCmdTypeSet, [](AtParamText& t, const _AT_APWPSST_CMD_PARA_T& r) {
        t.number(r.mode).literal(",").bare(r.pin).literal(",");
        t.numbers({r.authmode, r.encrypttype, r.defaultkeyindex}).literal(",").bareLast(r.key);
      });
}
