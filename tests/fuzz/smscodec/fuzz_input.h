// Turns fuzzer bytes into PDU text: with the first byte even, the rest as it stands (odd lengths,
// non-hex characters and all); with it odd, the rest as octets written as valid hex, so the
// fuzzer reaches the field checks behind the hex conversion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "messaging/codec/hex_text.h"

inline std::string fuzzPduText(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  if ((data[0] & 1) == 0) return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string hex(2 * (size - 1) + 1, '\0');
  Bytes2String(data + 1, hex.data(), static_cast<int>(size - 1), static_cast<int>(hex.size()));
  hex.pop_back();
  return hex;
}
