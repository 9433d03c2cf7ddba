// Hexadecimal text as the modem's PDU mode writes it: two digits per octet, high nibble first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/status.h"

// Writes `digits` upper-case hex digits of `in` (digit i from octet i / 2, high nibble for even
// i), no NUL. Returns 0, or -1 when a pointer is missing or `capacity` is below `digits` + 1.
int HextoASC(char* out, int capacity, const std::uint8_t* in, int digits);

// ORs the nibble of each of `count` hex characters into `out` (cleared by the caller). Returns
// 0, or -1 when a pointer is missing, `capacity` is below `count` / 2 + 1 or a character is not
// a hex digit (either case).
int ASCtoHex(std::uint8_t* out, int capacity, const char* in, int count);

// Writes `count` octets as upper-case hex and a NUL. Returns 2 × `count`, or -1 when a pointer
// is missing or `capacity` is below 2 × `count` + 1.
int Bytes2String(const std::uint8_t* in, char* out, int count, int capacity);

namespace messaging {

// The value of one hex digit (either case), or -1.
int hexDigitValue(char c);

// Strict conversion of a whole hex text into `out`: an odd length, a non-hex character or more
// octets than `out` holds is an error that names the fault. Returns the octet count.
platform::Result<std::size_t> hexToOctets(std::string_view hex, std::span<std::uint8_t> out);

}  // namespace messaging
