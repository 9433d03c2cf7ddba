// TP-DCS alphabets (TS 23.038 §4) and the user data of SMS PDUs: TP-UDL, the user data header
// (TS 23.040 §9.2.3.24) and the body in GSM 7-bit, 8-bit or UCS2.
#pragma once

#include <cstdint>

#include "messaging/codec/pdu_reader.h"
#include "messaging/codec/sms_record.h"

namespace messaging {

enum class SmsAlphabet : std::uint8_t { gsm7 = 0, eightBit = 4, ucs2 = 8 };

// The alphabet of an SMS data coding scheme: general groups by bits 3-2 (11 read as GSM),
// message waiting UCS2 for group 0xE0, the data coding group 0xF0 by bit 2, GSM otherwise.
SmsAlphabet alphabetOfSmsDcs(std::uint8_t dcs);

inline constexpr int kMaxUserDataSeptets = 160;
inline constexpr int kMaxUserDataOctets = 140;

// Reads TP-UDL and the user data. The header, when `udhi` is set, fills `udhi`, `iei` and, from
// a concatenation element (identifier 0x00, or 0x08 with a 16-bit reference), `refIndex`,
// `totalNum` and `seqNum`; the body starts after the whole header. GSM bodies land in
// `userData` as unpacked codes and a NUL, 8-bit ones as octets and a NUL, UCS2 ones in host
// order and a 0 unit. Returns the codes or octets placed; a length that exceeds the data or
// the maximum is recorded on `reader` and gives -1.
int readUserData(PduReader& reader, SmsAlphabet alphabet, bool udhi, SmsRecord& record);

// The GSM 7-bit body alone into `out` (room for 161 octets), for dc7BitHexStr2Str.
int readGsmUserData(PduReader& reader, bool udhi, SmsRecord& record, std::uint8_t* out,
                    int capacity);

}  // namespace messaging
