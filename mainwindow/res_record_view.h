// Bounded reads of the decoded result record in a response record's Paras: a record is taken
// only when Paras holds all of it, and its texts are read with fixedText().
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "atengine/at_records.h"

namespace resview {

// The record's meaningful length: ParaLen, capped at the size of Paras.
std::size_t paraLength(const _BK_AT_RES_T& res);

// A copy of the result record T; nothing when Paras holds fewer than sizeof(T) bytes.
template <typename T>
std::optional<T> recordAs(const _BK_AT_RES_T& res) {
  if (paraLength(res) < sizeof(T)) return std::nullopt;
  T value;
  std::memcpy(&value, res.Paras, sizeof(T));
  return value;
}

// The text at the start of the record, up to its NUL or its length (error texts, state texts).
std::string leadingText(const _BK_AT_RES_T& res);
// The first n bytes of the record; nothing when it holds fewer.
std::optional<std::string> bytes(const _BK_AT_RES_T& res, std::size_t n);

}  // namespace resview
