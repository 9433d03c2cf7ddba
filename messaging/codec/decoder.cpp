#include "messaging/codec/decoder.h"

#include <algorithm>
#include <array>

#include "messaging/codec/alpha_id.h"
#include "messaging/codec/gsm_charset.h"
#include "messaging/codec/hex_text.h"
#include "messaging/codec/pdu_reader.h"
#include "messaging/codec/septets.h"
#include "messaging/codec/ucs2_text.h"

namespace {

using platform::PlistValue;
using platform::Status;

constexpr int kAlphabetGsm = 0;
constexpr int kAlphabetUcs2 = 1;

PlistValue number(std::int64_t value) { return PlistValue::integer(value); }

int bitsValue(std::string_view bits) {
  int value = 0;
  for (const char c : bits) value = value << 1 | (c == '1' ? 1 : 0);
  return value;
}

std::string octetBits(int octet) {
  std::string bits(8, '0');
  for (int i = 0; i < 8; ++i) {
    if (octet & (0x80 >> i)) bits[static_cast<std::size_t>(i)] = '1';
  }
  return bits;
}

std::vector<std::uint8_t> bitsToOctets(std::string_view bits) {
  std::vector<std::uint8_t> octets;
  for (std::size_t i = 0; i + 8 <= bits.size(); i += 8) {
    octets.push_back(static_cast<std::uint8_t>(bitsValue(bits.substr(i, 8))));
  }
  return octets;
}

// Digits of swapped semi-octets in hex text, a trailing F dropped.
std::string swappedDigits(std::string_view hex) {
  std::string digits;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    digits += hex[i + 1];
    digits += hex[i];
  }
  if (!digits.empty() && (digits.back() == 'F' || digits.back() == 'f')) digits.pop_back();
  return digits;
}

std::string hexOf(std::span<const std::uint8_t> octets) {
  std::string hex(2 * octets.size() + 1, '\0');
  Bytes2String(octets.data(), hex.data(), static_cast<int>(octets.size()),
               static_cast<int>(hex.size()));
  hex.pop_back();
  return hex;
}

PlistValue addressInfo(const messaging::Decoder& decoder, int type, std::string numberText) {
  const std::string bits = octetBits(type);
  return PlistValue::dict({{"type", number(decoder.decodeToaType(bits))},
                           {"npi", number(decoder.decodeToaNpi(bits))},
                           {"number", PlistValue::string(std::move(numberText))}});
}

// Septets of an alphanumeric address: from the useful semi-octets, not the rounded octets.
std::string alphanumericAddress(const messaging::Decoder& decoder, std::string_view hex,
                                int semiOctets) {
  std::string bits;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bits += octetBits(messaging::hexDigitValue(hex[i]) << 4 | messaging::hexDigitValue(hex[i + 1]));
  }
  auto septets = decoder.decodeMessageDec8bbin7bbin_eightBin(bits, 0);
  septets.resize(std::min(septets.size(), static_cast<std::size_t>(semiOctets * 4 / 7)));
  return messaging::ucs2ToUtf8(decoder.decodeMessage7BBin2Message(septets));
}

int digitPair(std::string_view twoDigits) {
  return messaging::hexDigitValue(twoDigits[1]) * 10 + messaging::hexDigitValue(twoDigits[0]);
}

// TS 23.040 §9.2.3.11, with the zone's sign in bit 3 of its tens digit.
messaging::CalendarDate timestampOf(std::string_view hex) {
  messaging::CalendarDate date;
  date.year = 2000 + digitPair(hex.substr(0, 2));
  date.month = digitPair(hex.substr(2, 2));
  date.day = digitPair(hex.substr(4, 2));
  date.hour = digitPair(hex.substr(6, 2));
  date.minute = digitPair(hex.substr(8, 2));
  date.second = digitPair(hex.substr(10, 2));
  const int tens = messaging::hexDigitValue(hex[13]);
  const int quarters = (tens & 7) * 10 + messaging::hexDigitValue(hex[12]);
  date.zoneSeconds = (tens & 8 ? -quarters : quarters) * 900;
  return date;
}

}  // namespace

namespace messaging {

platform::Result<SMSObject> Decoder::decode_delivery(std::string_view hex) const {
  return decode(hex, false);
}

platform::Result<SMSObject> Decoder::decode_submit(std::string_view hex) const {
  return decode(hex, true);
}

platform::Result<SMSObject> Decoder::decode(std::string_view hex, bool submit) const {
  std::array<std::uint8_t, kMaxPduOctets> octets;
  const auto converted = hexToOctets(hex, octets);
  if (!converted.isOk()) return converted.status();
  PduReader reader({octets.data(), converted.value()});
  SMSObject object;
  const auto smscLength = reader.octet("service-centre length");
  if (smscLength && *smscLength > 0) {
    const auto type = reader.octet("service-centre type");
    const auto digits = reader.take(*smscLength - 1u, "service-centre address");
    if (type && digits)
      object.setSmscInfo(addressInfo(*this, *type, swappedDigits(hexOf(*digits))));
  }
  const auto firstOctet = reader.octet("first octet");
  if (!firstOctet) return reader.status();
  const std::string firstBits = octetBits(*firstOctet);
  object.setFirstOctetInfo(decodeFirstOctet(firstBits));
  if (firstBits.substr(6) != (submit ? "01" : "00")) return object;
  if (submit) reader.octet("TP-MR");
  const auto addressLength = reader.octet("address length");
  const auto addressType = reader.octet("address type");
  const auto digits = reader.take((addressLength.value_or(0) + 1u) / 2, "address");
  if (!reader.ok()) return reader.status();
  const bool alphanumeric = ((*addressType >> 4) & 0x07) == 0x05;
  object.setSenderInfo(addressInfo(*this, *addressType,
                                   alphanumeric
                                       ? alphanumericAddress(*this, hexOf(*digits), *addressLength)
                                       : swappedDigits(hexOf(*digits))));
  reader.octet("TP-PID");
  const auto dcs = reader.octet("TP-DCS");
  if (!dcs) return reader.status();
  const auto dcsInfo = decodeTpDcs_offset(hexOf({&*dcs, 1}), 0);
  object.setTpDcsInfo(*dcsInfo);
  if (submit) {
    const int vpf = (*firstOctet >> 3) & 0x03;
    if (vpf != 0) reader.take(vpf == 2 ? 1 : 7, "TP-VP");
  } else if (const auto stamp = reader.take(7, "TP-SCTS")) {
    object.setTimestamp(timestampOf(hexOf(*stamp)));
  }
  const auto udl = reader.octet("user data length");
  const int alphabet = static_cast<int>(dcsInfo->find("msgalphabet")->asInteger().value_or(-1));
  const bool septets = alphabet == kAlphabetGsm;
  const auto ud =
      reader.take(septets ? (udl.value_or(0) * 7u + 7) / 8 : udl.value_or(0), "user data");
  if (!reader.ok()) return reader.status();
  const auto udBits = decodeMessageHex2bin_hexString(ud->size(), hexOf(*ud));
  std::string headerBits;
  std::size_t headerOctets = 0;
  if (firstBits[1] == '1' && !udBits->empty()) {
    headerOctets = static_cast<std::size_t>(bitsValue(udBits->substr(0, 8))) + 1;
    if (8 * headerOctets > udBits->size()) {
      return Status::error("user data header of " + std::to_string(headerOctets) +
                           " octets exceeds the user data");
    }
    headerBits = udBits->substr(8, 8 * (headerOctets - 1));
  }
  std::string data;
  if (septets) {
    const std::size_t skip =
        static_cast<std::size_t>(septetAlignedBits(static_cast<int>(headerOctets)));
    auto codes = decodeMessageDec8bbin7bbin_eightBin(*udBits, skip);
    const std::size_t count = *udl > static_cast<int>(skip / 7) ? *udl - skip / 7 : 0;
    codes.resize(std::min(codes.size(), count));
    data = ucs2ToUtf8(decodeMessage7BBin2Message(codes));
  } else {
    const auto body = bitsToOctets(std::string_view(*udBits).substr(8 * headerOctets));
    if (alphabet == kAlphabetUcs2) {
      std::u16string units;
      for (std::size_t i = 0; i + 1 < body.size(); i += 2) {
        units += static_cast<char16_t>(body[i] << 8 | body[i + 1]);
      }
      data = ucs2ToUtf8(units);
    } else {
      data = hexOf(body);
    }
  }
  object.setMessageAndHeader(PlistValue::dict(
      {{"header", PlistValue::string(headerBits)}, {"data", PlistValue::string(data)}}));
  if (firstBits[1] == '1') object.setMultipartInfo(decodeHeaderInformationMultipart(headerBits));
  return object;
}

std::optional<int> Decoder::decodeLength_offset(std::string_view hex, std::size_t offset) const {
  if (offset + 2 > hex.size()) return std::nullopt;
  const int high = hexDigitValue(hex[offset]);
  const int low = hexDigitValue(hex[offset + 1]);
  if (high < 0 || low < 0) return std::nullopt;
  return high << 4 | low;
}

std::optional<std::string> Decoder::decodeHexOctet2Bin_offset(std::string_view hex,
                                                              std::size_t offset) const {
  const auto value = decodeLength_offset(hex, offset);
  if (!value) return std::nullopt;
  return octetBits(*value);
}

std::optional<std::string> Decoder::decodeMessageHex2bin_hexString(std::size_t octets,
                                                                   std::string_view hex) const {
  std::string bits;
  for (std::size_t i = 0; i < octets; ++i) {
    const auto octet = decodeHexOctet2Bin_offset(hex, 2 * i);
    if (!octet) return std::nullopt;
    bits += *octet;
  }
  return bits;
}

int Decoder::decodeToaType(std::string_view bits) const {
  if (bits.size() < 8) return -1;
  return (bitsValue(bits.substr(1, 3)) + 7) % 8;
}

int Decoder::decodeToaNpi(std::string_view bits) const {
  if (bits.size() < 8) return -1;
  switch (bitsValue(bits.substr(4, 4))) {
    case 0x1:
      return 0;
    case 0x3:
      return 1;
    case 0x4:
      return 2;
    case 0x8:
      return 3;
    case 0x9:
      return 4;
    case 0xA:
      return 5;
    case 0xF:
      return 6;
    default:
      return 7;
  }
}

platform::PlistValue Decoder::decodeFirstOctet(std::string_view bits) const {
  if (bits.size() < 8) return PlistValue::dict();
  const auto flag = [&](std::size_t i) { return number(bits[i] == '1' ? 1 : 0); };
  return PlistValue::dict({{"replypath", flag(0)},
                           {"udhi", flag(1)},
                           {"sri", flag(2)},
                           {"mms", flag(5)},
                           {"mti", PlistValue::string(std::string(bits.substr(6, 2)))}});
}

int Decoder::decodePdufirstCheckTpmti(std::string_view bits) const {
  return bits.size() >= 8 && bits.substr(6, 2) == "00" ? 0 : -1;
}

std::optional<platform::PlistValue> Decoder::decodeTpDcs_offset(std::string_view hex,
                                                                std::size_t offset) const {
  const auto bitsText = decodeHexOctet2Bin_offset(hex, offset);
  if (!bitsText) return std::nullopt;
  const std::string_view bits = *bitsText;
  int dcstype = 5, alphabet = -1, msgclass = -1, compression = -1, validity = -1;
  int activity = -1, indtype = -1;
  const std::string_view group = bits.substr(0, 4);
  if (bits.substr(0, 2) == "00") {
    dcstype = 0;
    msgclass = decodeTpDcsMessageClass(bits);
    const int alphabetBits = bitsValue(bits.substr(4, 2));
    alphabet = alphabetBits == 0 ? 0 : alphabetBits == 2 ? 1 : alphabetBits == 1 ? 2 : 4;
    compression = bits[2] == '0' ? 1 : 0;
    validity = bits[3] == '0' ? 1 : 0;
  } else if (group == "1111") {
    dcstype = 4;
    msgclass = decodeTpDcsMessageClass(bits);
    alphabet = bits[5] == '0' ? 0 : 2;
  } else if (group == "1100" || group == "1101" || group == "1110") {
    dcstype = group == "1100" ? 1 : group == "1101" ? 2 : 3;
    if (dcstype != 1) {
      alphabet = dcstype == 2 ? 0 : 1;
      compression = 1;
    }
    activity = decodeTpDcsIndicationActivity(bits);
    indtype = decodeTpDcsIndicationType(bits);
  }
  return PlistValue::dict({{"dcstype", number(dcstype)},
                           {"msgalphabet", number(alphabet)},
                           {"msgclass", number(msgclass)},
                           {"msgcompression", number(compression)},
                           {"msgclassvalidity", number(validity)},
                           {"indactivity", number(activity)},
                           {"indtype", number(indtype)}});
}

int Decoder::decodeTpDcsMessageClass(std::string_view bits) const {
  return bits.size() < 8 ? -1 : bitsValue(bits.substr(6, 2));
}

int Decoder::decodeTpDcsIndicationActivity(std::string_view bits) const {
  return bits.size() < 8 ? -1 : (bits[4] == '1' ? 1 : 0);
}

int Decoder::decodeTpDcsIndicationType(std::string_view bits) const {
  return bits.size() < 8 ? -1 : bitsValue(bits.substr(6, 2));
}

std::vector<std::string> Decoder::decodeMessageDec8bbin7bbin_eightBin(std::string_view eightBin,
                                                                      std::size_t skipBits) const {
  // Stream bit b (bit 0 the lowest of octet 0) is character 8 × (b / 8) + 7 - b % 8.
  const auto streamBit = [&](std::size_t b) { return eightBin[8 * (b / 8) + 7 - b % 8]; };
  std::vector<std::string> septets;
  for (std::size_t start = skipBits; start + 7 <= eightBin.size(); start += 7) {
    std::string septet(7, '0');
    for (std::size_t j = 0; j < 7; ++j) septet[6 - j] = streamBit(start + j);
    septets.push_back(std::move(septet));
  }
  return septets;
}

std::u16string Decoder::decodeMessage7BBin2Message(const std::vector<std::string>& septets) const {
  std::vector<std::uint8_t> codes;
  codes.reserve(septets.size());
  for (const auto& septet : septets) codes.push_back(static_cast<std::uint8_t>(bitsValue(septet)));
  if (codes.empty()) return {};
  std::u16string text(codes.size(), u'\0');
  const int count = ::SMS7toUcs2(text.data(), static_cast<int>(text.size()), codes.data(),
                                 static_cast<int>(codes.size()));
  text.resize(static_cast<std::size_t>(count > 0 ? count : 0));
  return text;
}

std::optional<platform::PlistValue> Decoder::decodeHeaderInformationMultipart(
    std::string_view headerBits) const {
  const auto header = bitsToOctets(headerBits);
  for (std::size_t at = 0; at + 2 <= header.size();) {
    const std::uint8_t id = header[at];
    const std::size_t length = header[at + 1];
    if (at + 2 + length > header.size()) break;
    const std::uint8_t* data = header.data() + at + 2;
    if (id == 0x00 && length == 3) {
      return PlistValue::dict(
          {{"id", number(data[0])}, {"total", number(data[1])}, {"partno", number(data[2])}});
    }
    if (id == 0x08 && length == 4) {
      return PlistValue::dict({{"id", number(data[0] << 8 | data[1])},
                               {"total", number(data[2])},
                               {"partno", number(data[3])}});
    }
    at += 2 + length;
  }
  return std::nullopt;
}

int Decoder::ASCtoHex(std::uint8_t* out, int capacity, const char* in, int count) const {
  return ::ASCtoHex(out, capacity, in, count);
}

int Decoder::HextoASC(char* out, int capacity, const std::uint8_t* in, int digits) const {
  return ::HextoASC(out, capacity, in, digits);
}

std::uint16_t Decoder::utUcs2ToAlphaId(std::uint8_t* out, int capacity, const char16_t* in,
                                       std::uint16_t count) const {
  return ::utUcs2ToAlphaId(out, capacity, in, count);
}

int Decoder::IfUcs2IsSMS7(const char16_t* in, int count) const {
  if (in == nullptr) return -1;
  for (int i = 0; i < count; ++i) {
    if (!gsmFormOf(in[i], false).fits) return 0;
  }
  return 1;
}

}  // namespace messaging
