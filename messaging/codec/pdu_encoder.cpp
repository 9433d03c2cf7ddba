#include "messaging/codec/pdu_encoder.h"

#include <cstring>

#include "messaging/codec/hex_text.h"
#include "messaging/codec/pdu_address.h"
#include "messaging/codec/pdu_user_data.h"
#include "messaging/codec/pdu_writer.h"
#include "messaging/codec/septets.h"
#include "messaging/codec/ucs2_text.h"

namespace {

using messaging::PduWriter;
using platform::Status;

constexpr std::uint8_t kSubmitRelativeVp = 0x11;
// SMS-DELIVER with TP-MMS set: no more messages are waiting.
constexpr std::uint8_t kDeliverNoMoreMessages = 0x04;
constexpr std::uint8_t kStatusReportRequest = 0x20;
constexpr std::uint8_t kUdhi = 0x40;
constexpr int kMaxUdSeptets = messaging::kMaxUserDataSeptets;
constexpr int kMaxUdOctets = messaging::kMaxUserDataOctets;

std::string_view fieldText(const char* field, std::size_t size) {
  return {field, strnlen(field, size)};
}

Status tooLong(int units, int limit, const char* what) {
  return Status::error(std::to_string(units) + " " + what + " exceed the " + std::to_string(limit) +
                       " one PDU holds");
}

// TP-UDL and TP-UD in the alphabet of TP-DCS (0 is GSM 7-bit, 8 UCS2, 4 8-bit data). With `header`
// the first six octets of `userData` are the concatenation header (its identifier written as 0x00)
// and the text follows them.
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
  // The body takes the form the written TP-DCS names, so the receiver reads what was meant.
  const messaging::SmsAlphabet alphabet = messaging::alphabetOfSmsDcs(record.dcs);
  int udl = 0;
  int udOctets = 0;
  if (alphabet == messaging::SmsAlphabet::gsm7) {
    const int startBit = messaging::septetAlignedBits(headerOctets);
    udl = startBit / 7 + count;
    if (udl > kMaxUdSeptets) return tooLong(count, kMaxUdSeptets - startBit / 7, "septets");
    udOctets = PackSms7({text, static_cast<std::size_t>(count)}, ud, startBit);
    if (udOctets < 0) return Status::error("user data holds a code above 0x7F");
  } else if (alphabet == messaging::SmsAlphabet::ucs2) {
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
  writer.append({ud, static_cast<std::size_t>(udOctets)});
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

Status buildSubmit(const SmsRecord& record, PduWriter& writer) {
  auto status = messaging::writeServiceCentre(writer, fieldText(record.sca, sizeof record.sca));
  if (!status.isOk()) return status;
  std::uint8_t firstOctet = kSubmitRelativeVp;
  if (record.reportFlag == 1) firstOctet |= kStatusReportRequest;
  if (record.udhi == 1) firstOctet |= kUdhi;
  writer.put(firstOctet);
  writer.put(0x00);  // TP-MR: the modem assigns the reference
  status = messaging::writeAddress(writer, fieldText(record.address, sizeof record.address), false);
  if (!status.isOk()) return status;
  writer.put(record.pid);
  writer.put(record.dcs);
  writer.put(record.vp);
  status = writeUserData(writer, record, record.udhi == 1);
  if (!status.isOk()) return status;
  return writer.ok() ? Status::ok() : Status::error("PDU exceeds the encoder's buffer");
}

Status buildDeliver(const SmsRecord& record, PduWriter& writer) {
  auto status =
      messaging::writeServiceCentre(writer, fieldText(record.sca, sizeof record.sca), true);
  if (!status.isOk()) return status;
  writer.put(kDeliverNoMoreMessages);
  status = messaging::writeAddress(writer, fieldText(record.address, sizeof record.address), true);
  if (!status.isOk()) return status;
  writer.put(record.pid);
  writer.put(record.dcs);
  status = writeTimeStamp(writer, fieldText(record.timeStamp, sizeof record.timeStamp));
  if (!status.isOk()) return status;
  status = writeUserData(writer, record, false);
  if (!status.isOk()) return status;
  return writer.ok() ? Status::ok() : Status::error("PDU exceeds the encoder's buffer");
}

using Builder = Status (*)(const SmsRecord&, PduWriter&);

platform::Result<std::string> encodeWith(Builder build, const SmsRecord& record) {
  PduWriter writer;
  if (auto status = build(record, writer); !status.isOk()) return status;
  std::string hex(2 * writer.size() + 1, '\0');
  Bytes2String(writer.octets().data(), hex.data(), static_cast<int>(writer.size()),
               static_cast<int>(hex.size()));
  hex.pop_back();
  return hex;
}

int encodeInto(Builder build, const SmsRecord* record, char* out, std::size_t capacity) {
  if (record == nullptr || out == nullptr) return -1;
  PduWriter writer;
  if (!build(*record, writer).isOk()) return -1;
  const int size = static_cast<int>(writer.size());
  const int limit = capacity > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(capacity);
  return Bytes2String(writer.octets().data(), out, size, limit);
}

}  // namespace

namespace messaging {

platform::Result<std::string> encodeSubmit(const SmsRecord& record) {
  return encodeWith(buildSubmit, record);
}

platform::Result<std::string> encodeDeliver(const SmsRecord& record) {
  return encodeWith(buildDeliver, record);
}

}  // namespace messaging

int EncodePdu_Submit(const SmsRecord* record, char* out, std::size_t capacity) {
  return encodeInto(buildSubmit, record, out, capacity);
}

int EncodePdu_Delivery(const SmsRecord* record, char* out, std::size_t capacity) {
  return encodeInto(buildDeliver, record, out, capacity);
}
