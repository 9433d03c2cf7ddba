// Decoders of the identity and signal answers.
#include "atengine/at_decode_support.h"
#include "atengine/at_decoders.h"
#include "atengine/at_res_paras_device.h"

using namespace atdecode;

namespace {

int decodeVersionWords(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeExecute)) return -1;
  _AT_GMR_EXEC_RES_PARA_T r{};
  AtScan(rawText(msg), "%64s %64s", {atText(r.word1), atText(r.word2)});
  return storeRecord(res, r);
}

// The name placeholder that keeps the number of a nameless +CNUM answer in second place.
constexpr std::string_view kCnumNoName = "\"a\"";

}  // namespace

int Parse_Csq_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeExecute)) return -1;
  AtCsqExecRes r{};
  AtScan(rawText(msg), "%d,%d", {&r.rssi, &r.ber});
  return storeRecord(res, r);
}

int Parse_Gmr_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) { return decodeVersionWords(res, msg); }
int Parse_ZVN_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) { return decodeVersionWords(res, msg); }

int Parse_Zrssi_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeExecute)) return -1;
  AtZrssiExecRes r{};
  AtScan(rawText(msg), "%d,%d,%d", {&r.rssi, &r.ecio, &r.rscp});
  return storeRecord(res, r);
}

int Parse_Cgsn_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeExecute)) return -1;
  AtCgsnExecRes record{};
  AtScan(preprocessedText(msg), "%32s", {atText(record.IMEI)});
  restore(record.IMEI);
  return storeRecord(res, record);
}

int Parse_Zpinpuk_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeTest)) return -1;
  AtZpinpukTestRes r{};
  AtScan(rawText(msg), "%d,%d", {&r.mPIN, &r.mPUK});
  return storeRecord(res, r);
}

int Parse_Cgmm_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeExecute)) return -1;
  AtCgmmExecRes record{};
  AtScan(preprocessedText(msg), "%s", {atText(record.model)});
  restore(record.model);
  return storeRecord(res, record);
}

int Parse_Cnum_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeExecute)) return -1;
  const std::span<char> buffer = paramBuffer(msg);
  const std::size_t length = rawText(msg).size();
  if (length == 0) return 0;
  if (buffer[0] != '"') {
    const std::size_t kept = std::min(length, buffer.size() - 1 - kCnumNoName.size());
    std::memmove(buffer.data() + kCnumNoName.size(), buffer.data(), kept);
    std::memcpy(buffer.data(), kCnumNoName.data(), kCnumNoName.size());
    buffer[kCnumNoName.size() + kept] = '\0';
  }
  _AT_CNUM_EXEC_RES_PARA_T r{};
  AtScan(preprocessedText(msg), "%100s %44s", {atText(r.alpha), atText(r.number)});
  restore(r.alpha);
  restore(r.number);
  return storeRecord(res, r);
}
