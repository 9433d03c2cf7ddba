// Encoders of SMS-SUBMIT (sending, saving drafts) and SMS-DELIVER PDUs from an SmsRecord, as
// upper-case hex text with the service-centre part first, so that the first octet of the
// output is the service-centre length.
#pragma once

#include <cstddef>
#include <string>

#include "messaging/codec/sms_record.h"
#include "platform/status.h"

// The body is written in the alphabet the record's `dcs` names (TS 23.038 §4): 0 and the other
// GSM schemes pack septets, 8 and the other UCS2 schemes take a count-prefixed buffer, 8-bit
// schemes take `dataLen` octets.
//
// Writes the SMS-SUBMIT hex text and a NUL into `out` (400 characters are enough). Returns the
// hex characters written; -1 when an argument is missing, the output is too small, or a field
// cannot be encoded (an address TS 23.040 does not allow, a text longer than one PDU).
int EncodePdu_Submit(const SmsRecord* record, char* out, std::size_t capacity);
// The same for an SMS-DELIVER with `address` as the originator and `timeStamp` as the service
// centre time stamp (14 hex digits in reading order).
int EncodePdu_Delivery(const SmsRecord* record, char* out, std::size_t capacity);

namespace messaging {

platform::Result<std::string> encodeSubmit(const SmsRecord& record);
platform::Result<std::string> encodeDeliver(const SmsRecord& record);

}  // namespace messaging
