// SIM alpha identifiers (ETSI TS 102 221 annex A): unpacked GSM text, or the UCS2 forms 0x80
// (big-endian units), 0x81 (count, 8-bit base) and 0x82 (count, 16-bit base).
#pragma once

#include <cstdint>

inline constexpr std::uint16_t kAlphaIdFailed = 0xFFFF;

// Decodes an alpha identifier of `count` octets. Returns the units written, or 0xFFFF on a
// missing pointer, a `capacity` (units) of 0 or below `count`, or an unknown first octet.
std::uint16_t utAlphaIdToUcs2(char16_t* out, int capacity, const std::uint8_t* in, int count);

// Writes 0x80 and the units big-endian. Returns 0, or 0xFFFF on a missing pointer or a
// `capacity` below 1 + 2 × `count`; a `count` of 0 writes nothing.
std::uint16_t utUcs2ToAlphaId(std::uint8_t* out, int capacity, const char16_t* in,
                              std::uint16_t count);

// Decodes a NUL-terminated hex text that holds an alpha identifier (beginning "80", "81" or
// "82") or unpacked GSM codes, one per octet, into a count-prefixed UCS2 buffer of `capacity`
// octets. Returns 0, or -1 when the text is missing, 512 characters or longer, not hex, or the
// result does not fit.
int Usc2orGSM7toAscDecode(const char* hex, std::uint8_t* out, int capacity);
