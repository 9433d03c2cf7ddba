// The result of the object-level PDU decoder: the fields of an SMS-DELIVER or SMS-SUBMIT as
// dictionaries (plist values) keyed as the decoder names them.
#pragma once

#include <optional>
#include <string>

#include "platform/plist.h"

namespace messaging {

// A service centre time stamp as the PDU states it; `zoneSeconds` east of GMT.
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int zoneSeconds = 0;
  bool operator==(const CalendarDate&) const = default;
};

class SMSObject {
 public:
  // {"type", "npi", "number"}
  const platform::PlistValue& smscInfo() const { return m_smscInfo; }
  void setSmscInfo(platform::PlistValue value) { m_smscInfo = std::move(value); }
  // {"replypath", "udhi", "sri", "mms", "mti"}
  const platform::PlistValue& firstOctetInfo() const { return m_firstOctetInfo; }
  void setFirstOctetInfo(platform::PlistValue value) { m_firstOctetInfo = std::move(value); }
  // {"type", "npi", "number"}
  const platform::PlistValue& senderInfo() const { return m_senderInfo; }
  void setSenderInfo(platform::PlistValue value) { m_senderInfo = std::move(value); }
  // {"dcstype", "msgalphabet", "msgclass", "msgcompression", "msgclassvalidity",
  //  "indactivity", "indtype"}
  const platform::PlistValue& tpDcsInfo() const { return m_tpDcsInfo; }
  void setTpDcsInfo(platform::PlistValue value) { m_tpDcsInfo = std::move(value); }
  const std::optional<CalendarDate>& timestamp() const { return m_timestamp; }
  void setTimestamp(CalendarDate value) { m_timestamp = value; }
  // {"header": the header as bit text, "data": the text as UTF-8}
  const platform::PlistValue& messageAndHeader() const { return m_messageAndHeader; }
  void setMessageAndHeader(platform::PlistValue value) { m_messageAndHeader = std::move(value); }
  // {"id", "total", "partno"}, or none for a message in one part
  const std::optional<platform::PlistValue>& multipartInfo() const { return m_multipartInfo; }
  void setMultipartInfo(std::optional<platform::PlistValue> value) {
    m_multipartInfo = std::move(value);
  }

 private:
  platform::PlistValue m_smscInfo;
  platform::PlistValue m_firstOctetInfo;
  platform::PlistValue m_senderInfo;
  platform::PlistValue m_tpDcsInfo;
  std::optional<CalendarDate> m_timestamp;
  platform::PlistValue m_messageAndHeader;
  std::optional<platform::PlistValue> m_multipartInfo;
};

}  // namespace messaging
