// Bit packing of GSM septets (TS 23.038 §6.1.2.1.1): septet i occupies bits 7i to 7i + 6 of the
// octet stream, bit 0 being the lowest bit of octet 0.
#pragma once

#include <cstdint>
#include <span>

// The septet whose lowest bit lies at `bitOffset`. Reads octet bitOffset / 8 + 1 even when the
// septet lies in one octet, so the caller's buffer must hold that spare octet.
std::uint8_t get7bitChar(const std::uint8_t* packed, int bitOffset);

// Packs `septets` into `out` starting at bit `startBit` (the fill bits before it and the spare
// high bits of the last octet are 0). Returns the octets used, ceil((startBit + 7n) / 8), or -1
// when `out` is too small or a septet is above 0x7F.
int PackSms7(std::span<const std::uint8_t> septets, std::span<std::uint8_t> out, int startBit = 0);

namespace messaging {

// Bounded form of get7bitChar: bits beyond the end of `packed` read as 0.
std::uint8_t septetAt(std::span<const std::uint8_t> packed, int bitOffset);

// Unpacks `count` septets from bit `startBit` into `out`; the caller checks that the bits lie
// inside `packed` and that `out` holds `count`.
void unpackSeptets(std::span<const std::uint8_t> packed, int startBit, int count,
                   std::uint8_t* out);

// The first septet boundary at or after `octets` whole octets (a user data header of that
// length is followed by fill bits up to it), in bits.
constexpr int septetAlignedBits(int octets) { return (octets * 8 + 6) / 7 * 7; }

}  // namespace messaging
