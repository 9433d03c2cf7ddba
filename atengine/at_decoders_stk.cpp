// Decoders of the SIM toolkit answers and notices.
#include "atengine/at_decode_support.h"
#include "atengine/at_decoders.h"
#include "atengine/at_res_paras_stk.h"

using namespace atdecode;

int Parse_Zselm_Res(_BK_AT_RES_T*, _BK_AT_RES_MSG_T*) { return 0; }
int Parse_Zseli_Res(_BK_AT_RES_T*, _BK_AT_RES_MSG_T*) { return 0; }
int Parse_Zbk_Res(_BK_AT_RES_T*, _BK_AT_RES_MSG_T*) { return 0; }
int Parse_Zend_Res(_BK_AT_RES_T*, _BK_AT_RES_MSG_T*) { return 0; }
int Parse_Zinpr_Res(_BK_AT_RES_T*, _BK_AT_RES_MSG_T*) { return 0; }
int Parse_Zinkr_Res(_BK_AT_RES_T*, _BK_AT_RES_MSG_T*) { return 0; }
int Parse_Zdistr_Res(_BK_AT_RES_T*, _BK_AT_RES_MSG_T*) { return 0; }

namespace {

// Position of the first ";" outside double quotes, or npos.
std::size_t firstSeparator(std::string_view text) {
  bool inQuotes = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') inQuotes = !inQuotes;
    if (text[i] == ';' && !inQuotes) return i;
  }
  return std::string_view::npos;
}

// A menu: the first line holds the item count and the title, each further line one item.
int decodeMenu(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  _AT_ZSTM_EXEC_RES_PARA_T menu{};
  const std::string_view text = rawText(msg);
  const std::size_t separator = firstSeparator(text);
  if (separator != std::string_view::npos) {
    char head[kParaTextMax + 1] = {};
    copyFixedText(head, text.substr(0, separator));
    const std::size_t headLength = std::string_view(head).size();
    // Head, separator and rest stay within one line's worth of text together.
    const std::string_view rest = text.substr(
        separator + 1, kParaTextMax - std::min<std::size_t>(headLength + 1, kParaTextMax));
    PreProc_Res_ParaLine(std::span<char>(head));
    AtScan(head, "%d %510s", {&menu.count, atText(menu.stkTitle)});
    restore(menu.stkTitle);
    decodeItems(rest, menu.stkMenuItem, kStkMenuMaxItems,
                [](_AT_STKMENUITEM_PARA_T& item, std::string_view t) {
                  AtScan(t, "%d %48s", {&item.index, atText(item.itemText)});
                  restore(item.itemText);
                });
  }
  return storeRecord(res, menu);
}

}  // namespace

int Parse_Zstm_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!accepts(res, msg, kCmdTypeExecute)) return -1;
  return decodeMenu(res, msg);
}

int Parse_Zsti_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!acceptsUnsolicited(res, msg)) return -1;
  return decodeMenu(res, msg);
}

int Parse_Zpstm_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!acceptsUnsolicited(res, msg)) return -1;
  return decodeMenu(res, msg);
}

int Parse_Zsmsr_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!acceptsUnsolicited(res, msg)) return -1;
  AtZsmsrNotifyRes record{};
  AtScan(preprocessedText(msg), "%510s", {atText(record.text)});
  restore(record.text);
  return storeRecord(res, record);
}

int Parse_Zdist_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!acceptsUnsolicited(res, msg)) return -1;
  _AT_ZDIST_NOTIFY_RES_PARA_T record{};
  AtScan(preprocessedText(msg), "%d %510s", {&record.value, atText(record.text)});
  restore(record.text);
  return storeRecord(res, record);
}

int Parse_Zginp_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!acceptsUnsolicited(res, msg)) return -1;
  _AT_ZGINP_NOTIFY_RES_PARA_T r{};
  AtScan(preprocessedText(msg), "%510s %d %d %d",
         {atText(r.title), &r.responseFormat, &r.maxLenOfInput, &r.minLenOfInput});
  restore(r.title);
  return storeRecord(res, r);
}

int Parse_Zgink_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg) {
  if (!acceptsUnsolicited(res, msg)) return -1;
  _AT_ZGINK_NOTIFY_RES_PARA_T r{};
  AtScan(preprocessedText(msg), "%510s %d", {atText(r.title), &r.responseFormat});
  restore(r.title);
  return storeRecord(res, r);
}
