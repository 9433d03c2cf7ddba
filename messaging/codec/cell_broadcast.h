// Cell broadcast pages (TS 23.041 §9.4.1.2): serial number, message identifier, data coding
// scheme and page parameter, then 82 octets of content.
#pragma once

#include <string_view>

#include "messaging/codec/sms_record.h"
#include "platform/status.h"

// Decodes a page's text by its own coding scheme (GSM 7-bit, or UCS2) into `userData` as UTF-8
// text, NUL-terminated and cut at a character boundary to 160 octets; the CR padding at the end
// of a page is dropped. Returns the text's length in octets, -1 for a missing record or a
// malformed page.
int Decode_BroadCast_PDU(std::string_view pdu, SmsRecord* record);

namespace messaging {

platform::Result<int> decodeCellBroadcast(std::string_view pdu, SmsRecord& record);

}  // namespace messaging
