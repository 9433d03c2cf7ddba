// Bounded reads from the decoded result record in a response record's Paras. A field is read
// only when the record is long enough to hold it, and a text stops at its NUL or at the end of
// its fixed field, whichever comes first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "atengine/at_records.h"

namespace resview {

// Layouts of the records the main window reads (offsets, sizes in bytes).
inline constexpr std::size_t kZpasrSize = 68;            // network type
inline constexpr std::size_t kZpasSize = 104;            // network type (68), domain (36)
inline constexpr std::size_t kZdonSize = 380;            // see the offsets below
inline constexpr std::size_t kZdonrSize = 212;           // RPLMN, RMCC, RMNC, domain, ROAM
inline constexpr std::size_t kProviderPrefixSize = 212;  // what the provider hooks read

struct Field {
  std::size_t offset;
  std::size_t size;
};
inline constexpr Field kNetworkType{0, 68};
inline constexpr Field kZpasDomain{68, 36};
inline constexpr Field kRPLMN{0, 68};
inline constexpr Field kRMCC{68, 36};
inline constexpr Field kRMNC{104, 36};
inline constexpr Field kHPLMN{140, 68};
inline constexpr Field kHMCC{208, 68};
inline constexpr Field kHMNC{276, 68};
inline constexpr Field kZdonROAM{344, 36};
inline constexpr Field kZdonrDomain{140, 36};
inline constexpr Field kZdonrROAM{176, 36};

// The record's meaningful length: ParaLen, capped at the size of Paras.
std::size_t paraLength(const _BK_AT_RES_T& res);
// The text of field; nothing when the record is shorter than the field's end.
std::optional<std::string> text(const _BK_AT_RES_T& res, Field field);
// The index-th 32-bit integer (host order); nothing when the record is too short.
std::optional<std::int32_t> int32At(const _BK_AT_RES_T& res, std::size_t index);
// The text at the start of the record, up to its NUL or its length (error texts, state texts).
std::string leadingText(const _BK_AT_RES_T& res);
// The first n bytes of the record; nothing when it holds fewer.
std::optional<std::string> bytes(const _BK_AT_RES_T& res, std::size_t n);

}  // namespace resview
