#include "messaging/codec/cell_broadcast.h"

#include <array>
#include <cstring>
#include <string>

#include "messaging/codec/gsm_charset.h"
#include "messaging/codec/hex_text.h"
#include "messaging/codec/septets.h"
#include "messaging/codec/ucs2_text.h"

namespace {

constexpr std::size_t kHeaderOctets = 6;
constexpr std::size_t kMaxPageOctets = 88;
constexpr std::size_t kMaxTextOctets = 160;

enum class CbsText { gsm7, gsm7WithLanguage, ucs2, ucs2WithLanguage, other };

// TS 23.038 §5: the CBS data coding scheme groups.
CbsText textOfCbsDcs(std::uint8_t dcs) {
  const std::uint8_t group = dcs >> 4;
  if (group == 0x0 || group == 0x2 || group == 0x3) return CbsText::gsm7;
  if (group == 0x1) {
    if (dcs == 0x10) return CbsText::gsm7WithLanguage;
    if (dcs == 0x11) return CbsText::ucs2WithLanguage;
    return CbsText::other;
  }
  if (group >= 0x4 && group <= 0x7) {
    const int bits = (dcs >> 2) & 0x03;
    return bits == 0 ? CbsText::gsm7 : bits == 2 ? CbsText::ucs2 : CbsText::other;
  }
  if (group == 0xF) return (dcs & 0x04) ? CbsText::other : CbsText::gsm7;
  return CbsText::other;
}

std::u16string gsmText(std::span<const std::uint8_t> content, int skipSeptets) {
  const int septets = static_cast<int>(content.size() * 8 / 7);
  std::array<std::uint8_t, kMaxPageOctets * 8 / 7> codes{};
  messaging::unpackSeptets(content, 0, septets, codes.data());
  std::array<char16_t, codes.size()> units{};
  const int start = skipSeptets < septets ? skipSeptets : septets;
  const int count = SMS7toUcs2(units.data(), units.size(), codes.data() + start, septets - start);
  return std::u16string(units.data(), static_cast<std::size_t>(count > 0 ? count : 0));
}

std::u16string ucs2Text(std::span<const std::uint8_t> content) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < content.size(); i += 2) {
    text += static_cast<char16_t>(content[i] << 8 | content[i + 1]);
  }
  return text;
}

}  // namespace

namespace messaging {

platform::Result<int> decodeCellBroadcast(std::string_view pdu, SmsRecord& record) {
  std::memset(record.userData, 0, sizeof record.userData);
  std::array<std::uint8_t, kMaxPageOctets> octets{};
  const auto converted = hexToOctets(pdu, octets);
  if (!converted.isOk()) return converted.status();
  if (converted.value() < kHeaderOctets) {
    return platform::Status::error("cell broadcast page of " + std::to_string(converted.value()) +
                                   " octets is shorter than its 6-octet header");
  }
  const auto content = std::span(octets).subspan(kHeaderOctets, converted.value() - kHeaderOctets);
  std::u16string text;
  switch (textOfCbsDcs(octets[4])) {
    case CbsText::gsm7:
      text = gsmText(content, 0);
      break;
    case CbsText::gsm7WithLanguage:
      text = gsmText(content, 3);  // two language characters and a CR
      break;
    case CbsText::ucs2:
      text = ucs2Text(content);
      break;
    case CbsText::ucs2WithLanguage:
      text = ucs2Text(content.subspan(content.size() < 2 ? content.size() : 2));
      break;
    case CbsText::other:
      return platform::Status::error("cell broadcast coding scheme is neither text alphabet");
  }
  while (!text.empty() && text.back() == u'\r') text.pop_back();
  const std::string utf8 = ucs2ToUtf8(text, kMaxTextOctets);
  std::memcpy(record.userData, utf8.data(), utf8.size());
  return static_cast<int>(utf8.size());
}

}  // namespace messaging

int Decode_BroadCast_PDU(std::string_view pdu, SmsRecord* record) {
  if (record == nullptr) return -1;
  const auto result = messaging::decodeCellBroadcast(pdu, *record);
  return result.isOk() ? result.value() : -1;
}
