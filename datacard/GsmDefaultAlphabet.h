// The 128 characters of the GSM 7-bit default alphabet (3GPP TS 23.038 §6.2.1) as UTF-16 units,
// the way SIM alpha identifiers in the plain form use them. Code 0x1B, the escape to the
// extension table, reads as a space; the extension table itself is not used.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

extern const std::array<char16_t, 128> newGsmToUcs2;

// The 7-bit code of a unit, or nothing when the default alphabet has no such character (a space
// gives 0x20, never the escape).
std::optional<std::uint8_t> ucs2ToNewGsm(char16_t unit);
