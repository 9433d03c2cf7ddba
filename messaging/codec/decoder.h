// The object-level decoder of SMS-DELIVER and SMS-SUBMIT PDUs (hex text with the service-centre
// part): fields are cut out of the octets' bit text and returned as an SMSObject. A PDU that is
// not hex, or whose lengths run past its end, is refused with the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messaging/codec/sms_object.h"
#include "platform/plist.h"
#include "platform/status.h"

namespace messaging {

class Decoder {
 public:
  // Only smscInfo and firstOctetInfo are set when the message type is not the one asked for.
  platform::Result<SMSObject> decode_delivery(std::string_view hex) const;
  platform::Result<SMSObject> decode_submit(std::string_view hex) const;

  // Two hex characters at `offset` (characters) as a number; nullopt past the end or not hex.
  std::optional<int> decodeLength_offset(std::string_view hex, std::size_t offset) const;
  // The octet at `offset` as eight characters "0" and "1", most significant first.
  std::optional<std::string> decodeHexOctet2Bin_offset(std::string_view hex,
                                                       std::size_t offset) const;
  // `octets` octets from the start of `hex` as bit text.
  std::optional<std::string> decodeMessageHex2bin_hexString(std::size_t octets,
                                                            std::string_view hex) const;
  // Type of number (0-7) and numbering plan (0-7) from the bit text of a type-of-address octet.
  int decodeToaType(std::string_view bits) const;
  int decodeToaNpi(std::string_view bits) const;
  // {"replypath", "udhi", "sri", "mms", "mti"} from the bit text of the first octet.
  platform::PlistValue decodeFirstOctet(std::string_view bits) const;
  // 0 when the message type bits are 00, else -1.
  int decodePdufirstCheckTpmti(std::string_view bits) const;
  // The coding scheme octet at `offset` as {"dcstype", "msgalphabet", ...}.
  std::optional<platform::PlistValue> decodeTpDcs_offset(std::string_view hex,
                                                         std::size_t offset) const;
  int decodeTpDcsMessageClass(std::string_view bits) const;
  int decodeTpDcsIndicationActivity(std::string_view bits) const;
  int decodeTpDcsIndicationType(std::string_view bits) const;
  // Regroups octet bit text (octets in transmission order) into septet bit text, from bit
  // `skipBits` of the stream; one entry per whole septet.
  std::vector<std::string> decodeMessageDec8bbin7bbin_eightBin(std::string_view eightBin,
                                                               std::size_t skipBits) const;
  // Septet bit texts to text, through the GSM default alphabet and its extension table.
  std::u16string decodeMessage7BBin2Message(const std::vector<std::string>& septets) const;
  // {"id", "total", "partno"} from the information elements of a header (bit text without its
  // length octet); none without a concatenation element.
  std::optional<platform::PlistValue> decodeHeaderInformationMultipart(
      std::string_view headerBits) const;

  // The character-set operations of the codec, as this decoder offers them.
  int ASCtoHex(std::uint8_t* out, int capacity, const char* in, int count) const;
  int HextoASC(char* out, int capacity, const std::uint8_t* in, int digits) const;
  std::uint16_t utUcs2ToAlphaId(std::uint8_t* out, int capacity, const char16_t* in,
                                std::uint16_t count) const;
  // 1 when every unit has a GSM form, 0 otherwise; the Turkish escape letters do not count.
  int IfUcs2IsSMS7(const char16_t* in, int count) const;

 private:
  platform::Result<SMSObject> decode(std::string_view hex, bool submit) const;
};

}  // namespace messaging
