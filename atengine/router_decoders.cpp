// Decoders of the router answers. Most fill the very records the router encoders read.
#include "atengine/router_decoders.h"

#include "atengine/at_decode_support.h"
#include "atengine/router_paras.h"

using namespace atdecode;

namespace {

int readOneInt(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  return decodeOneInt(res, msg);
}

// Reads of two numbers, pre-processed ("%d %d"), into a record of exactly two int32.
template <class Record, class Fields>
int readTwoInts(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg, std::uint8_t cmdType, Fields fields) {
  if (!accepts(res, msg, cmdType)) return -1;
  Record record{};
  auto [first, second] = fields(record);
  AtScan(preprocessedText(msg), "%d %d", {first, second});
  return storeRecord(res, record);
}

constexpr std::string_view kProfileSeparator = "($)";

// Cuts a "Read:" answer's profile texts one by one: each piece must be ended by "($)".
class ProfilePieces {
 public:
  explicit ProfilePieces(std::string_view texts) : m_texts(texts) {}

  template <std::size_t N>
  bool next(char (&field)[N]) {
    const std::size_t end = m_texts.find(kProfileSeparator);
    if (end == std::string_view::npos) return false;
    copyFixedText(field, m_texts.substr(0, end));
    m_texts.remove_prefix(end + kProfileSeparator.size());
    return true;
  }

 private:
  std::string_view m_texts;
};

// The profile texts of a "Read:" answer, in the order the modem sends them (pdptype before
// password, unlike the set command); the cutting stops at the first piece left unended.
void readProfileTexts(_AT_ZWANSTP_SET_CMD_PARA_T& r, std::string_view texts) {
  ProfilePieces p(texts);
  (void)(p.next(r.profile) && p.next(r.apn) && p.next(r.apnsetting) && p.next(r.dialnumber) &&
         p.next(r.authtype) && p.next(r.user) && p.next(r.pdptype) && p.next(r.password) &&
         p.next(r.pdpsetting) && p.next(r.pdpaddress) && p.next(r.dnstype) && p.next(r.primdns) &&
         p.next(r.secdns));
}

// Position behind the third comma, or npos.
std::size_t behindThirdComma(std::string_view text) {
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    pos = text.find(',', pos);
    if (pos == std::string_view::npos) return pos;
    ++pos;
  }
  return pos;
}

// Answers to WAN-profile set commands, told apart by the kind word before the first colon.
int decodeZwanstpSet(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  _AT_ZWANSTP_SET_CMD_PARA_T r{};
  const std::string_view text = rawText(msg);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon >= 19) return -1;
  const std::string_view kind = text.substr(0, colon + 1);
  if (kind == "Set Default:") {
    AtScan(text.substr(colon + 1), "%d", {&r.index});
    copyFixedText(r.op, kind);
  } else if (kind == "Add:" || kind == "Save:" || kind == "Delete:") {
    AtScan(text, "%s %d", {atText(r.op), &r.index});
  } else if (kind == "Read:") {
    AtScan(text, "%s %d,%d,%d", {atText(r.op), &r.index, &r.isdefault, &r.vendor});
    const std::size_t texts = behindThirdComma(text);
    if (texts != std::string_view::npos) readProfileTexts(r, text.substr(texts, 399));
  } else {
    return -1;
  }
  return storeRecord(res, r);
}

}  // namespace

int Parse_APUPNP_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) { return readOneInt(res, msg); }
int Parse_APWIFION_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) { return readOneInt(res, msg); }
int Parse_APFWSERON_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) { return readOneInt(res, msg); }
int Parse_ZRESTORE_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) { return readOneInt(res, msg); }
int Parse_APWPSON_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) { return readOneInt(res, msg); }

int Parse_APDHCP_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  _AT_APDHCP_CMD_PARA_T r{};
  AtScan(preprocessedText(msg), "%s %s %d %d %s %s",
         {atText(r.ip), atText(r.mask), &r.dhcp_enable, &r.lease, atText(r.start_ip),
          atText(r.end_ip)});
  restore(r.ip);
  restore(r.mask);
  restore(r.start_ip);
  restore(r.end_ip);
  return storeRecord(res, r);
}

int Parse_APWIFIST_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  _AT_APWIFIST_CMD_PARA_T r{};
  AtScan(preprocessedText(msg), "%d %s %s %d %s",
         {&r.apmode, atText(r.ssid), atText(r.channel), &r.hidessid, atText(r.rate)});
  restore(r.ssid);
  restore(r.channel);
  restore(r.rate);
  return storeRecord(res, r);
}

int Parse_APWIFIAU_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  return readTwoInts<_AT_APWIFIAU_CMD_PARA_T>(res, msg, kCmdTypeRead, [](auto& r) {
    return std::pair{&r.aumode, &r.maxnum};
  });
}

int Parse_APWIFISH_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  _AT_APWIFISH_CMD_PARA_T r{};
  AtScan(preprocessedText(msg), "%d %d %s %s %s %s %d %d %d %d",
         {&r.shmode, &r.keyindex, atText(r.key1), atText(r.key2), atText(r.key3), atText(r.key4),
          &r.keymodel1, &r.keymodel2, &r.keymodel3, &r.keymodel4});
  restore(r.key1);
  restore(r.key2);
  restore(r.key3);
  restore(r.key4);
  return storeRecord(res, r);
}

int Parse_APWIFIW_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  _AT_APWIFIW_CMD_PARA_T r{};
  AtScan(preprocessedText(msg), "%d %d %s", {&r.wpamode, &r.encryption, atText(r.key)});
  restore(r.key);
  return storeRecord(res, r);
}

int Parse_APFWFILTON_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  return readTwoInts<_AT_APFWFILTON_CMD_PARA_T>(res, msg, kCmdTypeRead, [](auto& r) {
    return std::pair{&r.enable, &r.policy};
  });
}

int Parse_APFWFILTW_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  _AT_APFWFILTW_CMD_PARA_T r{};
  AtScan(
      preprocessedText(msg), "%d %d %d %d %s %s %s %d %d %d %d %s",
      {&r.op, &r.index, &r.protocol, &r.action, atText(r.name), atText(r.destip), atText(r.srcip),
       &r.destportbegin, &r.destportend, &r.srcportbegin, &r.srcportend, atText(r.mac)});
  restore(r.name);
  restore(r.destip);
  restore(r.srcip);
  restore(r.mac);
  return storeRecord(res, r);
}

int Parse_APFWFILTR_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeSet)) return -1;
  _AT_APFWFILTR_SET_RES_PARA_T r{};
  AtScan(preprocessedText(msg), "%d %s %s %s %d %d %d %d %d %d %s",
         {&r.index, atText(r.name), atText(r.destip), atText(r.srcip), &r.destportbegin,
          &r.destportend, &r.srcportbegin, &r.srcportend, &r.protocol, &r.action, atText(r.mac)});
  restore(r.name);
  restore(r.destip);
  restore(r.srcip);
  restore(r.mac);
  return storeRecord(res, r);
}

int Parse_APFWSERW_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  _AT_APFWSERW_CMD_PARA_T r{};
  AtScan(preprocessedText(msg), "%d %d %s %d %d %d %s",
         {&r.op, &r.index, atText(r.ip), &r.portstart, &r.portend, &r.protocol, atText(r.name)});
  restore(r.ip);
  restore(r.name);
  return storeRecord(res, r);
}

int Parse_APFWSERR_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeSet)) return -1;
  _AT_APFWSERR_SET_RES_PARA_T r{};
  AtScan(preprocessedText(msg), "%d %s %s %d %d %d",
         {&r.index, atText(r.name), atText(r.ip), &r.portstart, &r.portend, &r.protocol});
  restore(r.name);
  restore(r.ip);
  return storeRecord(res, r);
}

int Parse_APFWDMZ_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  _AT_APFWDMZ_CMD_PARA_T r{};
  AtScan(preprocessedText(msg), "%d %s", {&r.enable, atText(r.ip)});
  restore(r.ip);
  return storeRecord(res, r);
}

int Parse_APWPSST_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  _AT_APWPSST_CMD_PARA_T r{};
  AtScan(preprocessedText(msg), "%d %s %d %d %d %s",
         {&r.mode, atText(r.pin), &r.authmode, &r.encrypttype, &r.defaultkeyindex, atText(r.key)});
  restore(r.pin);
  restore(r.key);
  return storeRecord(res, r);
}

int Parse_ZCBC_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  return readTwoInts<_AT_ZCBC_CMD_PARA_T>(res, msg, kCmdTypeExecute, [](auto& r) {
    return std::pair{&r.status, &r.level};
  });
}

int Parse_ZWANCNT_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  return readTwoInts<AtZwancntReadRes>(res, msg, kCmdTypeRead, [](auto& r) {
    return std::pair{&r.state, &r.value2};
  });
}

int Parse_ZBDATAST_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  _AT_ZBDATAST_CMD_PARA_T r{};
  AtScan(preprocessedText(msg), "%d %d %d %s %s %d",
         {&r.seconds, &r.extra1, &r.extra2, atText(r.extratext1), atText(r.extratext2), &r.kbytes});
  return storeRecord(res, r);
}

int Parse_ZBODATA_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  _AT_ZBODATA_CMD_PARA_T r{};
  AtScan(preprocessedText(msg), "%d %d %d", {&r.value1, &r.value2, &r.value3});
  return storeRecord(res, r);
}

int Parse_ZWANSTP_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (accepts(res, msg, kCmdTypeSet)) return decodeZwanstpSet(res, msg);
  if (!accepts(res, msg, kCmdTypeRead)) return -1;
  AtZwanstpText record{};
  AtScan(preprocessedText(msg), "%s", {atText(record.value)});
  return storeRecord(res, record);
}
