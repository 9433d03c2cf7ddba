// What every decoder does the same way: the CmdType gate, the parameter text (always terminated
// within strResParas), pre-processing and bounded reads, and storing the finished record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

#include "atengine/at_line.h"
#include "atengine/at_res_preproc.h"
#include "atengine/at_scanner.h"
#include "atengine/fixed_text.h"

namespace atdecode {

inline bool accepts(const _BK_AT_RES_T* res, const _BK_AT_RES_MSG_T* msg, std::uint8_t cmdType) {
  return res != nullptr && msg != nullptr && res->CmdType == cmdType;
}

// Records the parser made for an unsolicited line carry a CmdType outside 1 to 4.
inline bool acceptsUnsolicited(const _BK_AT_RES_T* res, const _BK_AT_RES_MSG_T* msg) {
  return res != nullptr && msg != nullptr &&
         (res->CmdType < kCmdTypeExecute || res->CmdType > kCmdTypeTest);
}

inline bool acceptsAny(const _BK_AT_RES_T* res, const _BK_AT_RES_MSG_T* msg) {
  return res != nullptr && msg != nullptr;
}

// The whole strResParas area, its last byte forced to NUL so the text always ends inside it.
inline std::span<char> paramBuffer(_BK_AT_RES_MSG_T* msg) {
  msg->strResParas[sizeof(msg->strResParas) - 1] = '\0';
  return std::span<char>(msg->strResParas);
}

inline std::string_view rawText(_BK_AT_RES_MSG_T* msg) {
  return std::string_view(paramBuffer(msg).data());
}

inline std::string_view preprocessedText(_BK_AT_RES_MSG_T* msg) {
  PreProc_Res_ParaLine(paramBuffer(msg));
  return rawText(msg);
}

template <std::size_t N>
void restore(char (&field)[N]) {
  Restore_String_Para(std::span<char>(field));
}

template <class Record>
int storeRecord(_BK_AT_RES_T* res, const Record& record) {
  static_assert(sizeof(Record) <= sizeof(res->Paras));
  res->ParaLen = sizeof(Record);
  std::memcpy(res->Paras, &record, sizeof(Record));
  return 0;
}

// Decoders of answers that carry nothing but their final result.
inline int clearParaLen(_BK_AT_RES_T* res, const _BK_AT_RES_MSG_T* msg, std::uint8_t cmdType) {
  if (!accepts(res, msg, cmdType)) return -1;
  res->ParaLen = 0;
  return 0;
}

// A one-number answer read with "%d" from the raw text.
int decodeOneInt(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);

// A zeroed heap list: the list record is far too large for the stack. Only count is cleared;
// PreProc_Res_ParaList writes every item it counts.
std::unique_ptr<_AT_RES_PARA_LIST_T> newParaList();

// Splits text into list items and hands each, pre-processed, to read(item, text); at most
// `capacity` items are read into items[]. Returns the number read.
template <class Item, class ReadItem>
int decodeItems(std::string_view text, Item* items, int capacity, ReadItem&& read) {
  auto list = newParaList();
  PreProc_Res_ParaList(list.get(), text);
  const int count = std::min(list->count, capacity);
  for (int i = 0; i < count; ++i) {
    std::span<char> item(list->items[i]);
    PreProc_Res_ParaLine(item);
    read(items[i], std::string_view(item.data()));
  }
  return count;
}

}  // namespace atdecode
