// Decoders of the PDUs the modem hands over in PDU mode (TS 23.040 §9.2.2, with the TS 27.005
// §3.1 service-centre part in front where the modem writes one). Each takes the hex text with
// its length, checks every length against the data before reading, and never writes beyond the
// record. The given functions return -1 for a missing argument or a malformed PDU; the
// messaging:: forms say why.
#pragma once

#include <cstdint>
#include <string_view>

#include "messaging/codec/sms_record.h"
#include "platform/status.h"

// SMS-DELIVER. Clears the record; `dcs` is reduced to 0 (GSM 7-bit), 4 (8-bit) or 8 (UCS2).
// Returns the codes or octets placed in `userData`.
int DecodePdu_Delivery(std::string_view pdu, SmsRecord* record);
// SMS-SUBMIT as the modem or the SIM stores it. `pid` gets TP-MR, `dcs` the raw TP-DCS.
int DecodePdu_Submit(std::string_view pdu, SmsRecord* record);
// SMS-STATUS-REPORT. Returns 1.
int STATUS_REPORT_PDU(std::string_view pdu, SmsRecord* record);
// SMS-DELIVER without the service-centre part, as the class 0 notice carries it.
int Decode_Class0_PDU(std::string_view pdu, SmsRecord* record);
// GSM 7-bit user data from the TP-UDL octet on: the codes into `out` (room for `capacity`
// octets, 161 are enough), NUL-terminated; the header fields into `record`.
int dc7BitHexStr2Str(std::string_view hex, std::uint8_t* out, int capacity, SmsRecord* record,
                     bool header);

namespace messaging {

platform::Result<int> decodeDeliver(std::string_view pdu, SmsRecord& record);
platform::Result<int> decodeSubmit(std::string_view pdu, SmsRecord& record);
platform::Result<int> decodeStatusReport(std::string_view pdu, SmsRecord& record);
platform::Result<int> decodeClass0(std::string_view pdu, SmsRecord& record);

}  // namespace messaging
