#include "messaging/codec/alpha_id.h"

#include <array>
#include <cstring>

#include "messaging/codec/gsm_charset.h"
#include "messaging/codec/hex_text.h"
#include "messaging/codec/ucs2_text.h"

namespace {

constexpr int kMaxAlphaHex = 512;

// Forms 0x81 and 0x82: characters from `first`; an octet with bit 7 set is an offset from the
// base, any other is one default-alphabet character (ESC consumes the octet after it).
int decodeBasedForm(char16_t* out, const std::uint8_t* in, int count, int first, int chars,
                    char16_t base, bool addBase) {
  int written = 0;
  for (int i = first; i < count && written < chars; ++i) {
    const std::uint8_t octet = in[i];
    if (octet >= 0x80) {
      const auto offset = static_cast<char16_t>(octet & 0x7F);
      out[written++] = addBase ? static_cast<char16_t>(base + offset) : (base | offset);
    } else {
      SMS7toUcs2(out + written, 1, &octet, 1);
      ++written;
      if (octet == kGsmEscape) ++i;
    }
  }
  return written;
}

}  // namespace

std::uint16_t utAlphaIdToUcs2(char16_t* out, int capacity, const std::uint8_t* in, int count) {
  if (out == nullptr || in == nullptr || capacity <= 0 || capacity < count || count <= 0) {
    return kAlphaIdFailed;
  }
  const std::uint8_t form = in[0];
  int written = 0;
  if (form < 0x80) {
    written = SMS7toUcs2(out, capacity, in, count);
  } else if (form == 0x80) {
    for (int i = 0; 2 + 2 * i < count; ++i) {
      out[written++] = static_cast<char16_t>(in[1 + 2 * i] << 8 | in[2 + 2 * i]);
    }
  } else if (form == 0x81 && count >= 3) {
    written = decodeBasedForm(out, in, count, 3, in[1], static_cast<char16_t>(in[2] << 7), false);
  } else if (form == 0x82 && count >= 4) {
    written =
        decodeBasedForm(out, in, count, 4, in[1], static_cast<char16_t>(in[2] << 8 | in[3]), true);
  } else if (form != 0x81 && form != 0x82) {
    return kAlphaIdFailed;
  }
  return static_cast<std::uint16_t>(written);
}

std::uint16_t utUcs2ToAlphaId(std::uint8_t* out, int capacity, const char16_t* in,
                              std::uint16_t count) {
  if (out == nullptr || in == nullptr || capacity < 1 + 2 * count) return kAlphaIdFailed;
  if (count == 0) return 0;
  out[0] = 0x80;
  for (int i = 0; i < count; ++i) {
    out[1 + 2 * i] = static_cast<std::uint8_t>(in[i] >> 8);
    out[2 + 2 * i] = static_cast<std::uint8_t>(in[i] & 0xFF);
  }
  return 0;
}

int Usc2orGSM7toAscDecode(const char* hex, std::uint8_t* out, int capacity) {
  if (hex == nullptr || out == nullptr) return -1;
  const std::size_t length = strnlen(hex, kMaxAlphaHex);
  if (length >= kMaxAlphaHex) return -1;
  std::array<std::uint8_t, kMaxAlphaHex / 2> octets{};
  const auto converted = messaging::hexToOctets({hex, length}, octets);
  if (!converted.isOk()) return -1;
  const int count = static_cast<int>(converted.value());
  std::array<char16_t, kMaxAlphaHex / 2> units{};
  int written = 0;
  const bool alphaForm = length >= 2 && hex[0] == '8' && hex[1] >= '0' && hex[1] <= '2';
  if (alphaForm) {
    const std::uint16_t n = utAlphaIdToUcs2(units.data(), units.size(), octets.data(), count);
    if (n == kAlphaIdFailed) return -1;
    written = n;
  } else if (count > 0) {
    written = SMS7toUcs2(units.data(), units.size(), octets.data(), count);
  }
  const std::u16string_view text(units.data(), static_cast<std::size_t>(written));
  return messaging::writeCountPrefixed(out, capacity, text) < 0 ? -1 : 0;
}
