#include "messaging/codec/pdu_encoder.h"

#include <cstring>

#include "messaging/codec/hex_text.h"
#include "messaging/codec/pdu_address.h"
#include "messaging/codec/pdu_writer.h"
#include "messaging/codec/septets.h"
#include "messaging/codec/ucs2_text.h"

namespace {

using messaging::PduWriter;
using platform::Status;

constexpr std::uint8_t kSubmitRelativeVp = 0x11;
constexpr std::uint8_t kDeliverMoreMessages = 0x04;
constexpr std::uint8_t kStatusReportRequest = 0x20;
constexpr std::uint8_t kUdhi = 0x40;
constexpr int kMaxUdSeptets = 160;
constexpr int kMaxUdOctets = 140;

std::string_view fieldText(const char* field, std::size_t size) {
  return {field, strnlen(field, size)};
}

Status tooLong(int units, int limit, const char* what) {
  return Status::error(std::to_string(units) + " " + what + " exceed the " + std::to_string(limit) +
                       " one PDU holds");
}

// TP-UDL and TP-UD. With `header` the first six octets of `userData` are the concatenation
// header (its identifier written as 0x00) and the text follows them.
Status writeUserData(PduWriter& writer, const SmsRecord& record, bool header) {
  const int headerOctets = header ? kSmsConcatHeaderSize : 0;
  const std::uint8_t* text = record.userData + headerOctets;
  const int count = record.dataLen;
  std::uint8_t ud[kMaxUdOctets]{};
  if (header) {
    const std::uint8_t concat[] = {
        0x05, 0x00, 0x03, record.userData[3], record.userData[4], record.userData[5]};
    std::memcpy(ud, concat, sizeof concat);
  }
  int udl = 0;
  int udOctets = 0;
  if (record.dcs == 0) {
    const int startBit = messaging::septetAlignedBits(headerOctets);
    udl = startBit / 7 + count;
    if (udl > kMaxUdSeptets) return tooLong(count, kMaxUdSeptets - startBit / 7, "septets");
    udOctets = PackSms7({text, static_cast<std::size_t>(count)}, ud, startBit);
    if (udOctets < 0) return Status::error("user data holds a code above 0x7F");
  } else if (record.dcs == 8) {
    const int units =
        header ? count
               : static_cast<int>(
                     messaging::readCountPrefixed(record.userData, kSmsUserDataSize).size());
    udl = headerOctets + 2 * units;
    if (udl > kMaxUdOctets) return tooLong(units, (kMaxUdOctets - headerOctets) / 2, "units");
    udOctets = headerOctets + EncodeUcs2(text, ud + headerOctets, units);
  } else {
    udl = headerOctets + count;
    if (udl > kMaxUdOctets) return tooLong(count, kMaxUdOctets - headerOctets, "octets");
    std::memcpy(ud + headerOctets, text, static_cast<std::size_t>(count));
    udOctets = udl;
  }
  writer.put(static_cast<std::uint8_t>(udl));
  for (int i = 0; i < udOctets; ++i) writer.put(ud[i]);
  return Status::ok();
}

// The service centre time stamp from its 14 digits in reading order, each pair swapped back
// into transmission order (TS 23.040 §9.2.3.11).
Status writeTimeStamp(PduWriter& writer, std::string_view digits) {
  if (digits.size() != 14) return Status::error("time stamp does not hold 14 digits");
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int first = messaging::hexDigitValue(digits[i]);
    const int second = messaging::hexDigitValue(digits[i + 1]);
    if (first < 0 || second < 0) return Status::error("time stamp holds a non-digit");
    writer.put(static_cast<std::uint8_t>(second << 4 | first));
  }
  return Status::ok();
}

platform::Result<std::string> toHex(const PduWriter& writer) {
  if (!writer.ok()) return Status::error("PDU exceeds the encoder's buffer");
  std::string hex(2 * writer.size() + 1, '\0');
  Bytes2String(writer.octets().data(), hex.data(), static_cast<int>(writer.size()),
               static_cast<int>(hex.size()));
  hex.pop_back();
  return hex;
}

int given(const platform::Result<std::string>& hex, char* out, std::size_t capacity) {
  if (!hex.isOk() || hex.value().size() + 1 > capacity) return -1;
  std::memcpy(out, hex.value().c_str(), hex.value().size() + 1);
  return static_cast<int>(hex.value().size());
}

}  // namespace

namespace messaging {

platform::Result<std::string> encodeSubmit(const SmsRecord& record) {
  PduWriter writer;
  auto status = writeServiceCentre(writer, fieldText(record.sca, sizeof record.sca));
  if (!status.isOk()) return status;
  std::uint8_t firstOctet = kSubmitRelativeVp;
  if (record.reportFlag == 1) firstOctet |= kStatusReportRequest;
  if (record.udhi == 1) firstOctet |= kUdhi;
  writer.put(firstOctet);
  writer.put(0x00);  // TP-MR: the modem assigns the reference
  status = writeAddress(writer, fieldText(record.address, sizeof record.address), false);
  if (!status.isOk()) return status;
  writer.put(record.pid);
  writer.put(record.dcs);
  writer.put(record.vp);
  status = writeUserData(writer, record, record.udhi == 1);
  if (!status.isOk()) return status;
  return toHex(writer);
}

platform::Result<std::string> encodeDeliver(const SmsRecord& record) {
  PduWriter writer;
  auto status = writeServiceCentre(writer, fieldText(record.sca, sizeof record.sca), true);
  if (!status.isOk()) return status;
  writer.put(kDeliverMoreMessages);
  status = writeAddress(writer, fieldText(record.address, sizeof record.address), true);
  if (!status.isOk()) return status;
  writer.put(record.pid);
  writer.put(record.dcs);
  status = writeTimeStamp(writer, fieldText(record.timeStamp, sizeof record.timeStamp));
  if (!status.isOk()) return status;
  status = writeUserData(writer, record, false);
  if (!status.isOk()) return status;
  return toHex(writer);
}

}  // namespace messaging

int EncodePdu_Submit(const SmsRecord* record, char* out, std::size_t capacity) {
  if (record == nullptr || out == nullptr) return -1;
  return given(messaging::encodeSubmit(*record), out, capacity);
}

int EncodePdu_Delivery(const SmsRecord* record, char* out, std::size_t capacity) {
  if (record == nullptr || out == nullptr) return -1;
  return given(messaging::encodeDeliver(*record), out, capacity);
}
