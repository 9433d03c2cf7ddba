// Reads a decoded SmsRecord's body back as UTF-8 (or hex for 8-bit data), for comparisons.
#pragma once

#include <array>
#include <string>

#include "messaging/codec/gsm_charset.h"
#include "messaging/codec/sms_record.h"
#include "messaging/codec/ucs2_text.h"

namespace testing_sms {

inline std::string bodyText(const SmsRecord& record, int count) {
  if (record.dcs == 8) {
    return messaging::ucs2ToUtf8(messaging::readHostUnits(record.userData, count / 2));
  }
  if (record.dcs == 4) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < count; ++i) {
      hex += kDigits[record.userData[i] >> 4];
      hex += kDigits[record.userData[i] & 0x0F];
    }
    return hex;
  }
  std::array<char16_t, 200> units{};
  const int n = SMS7toUcs2(units.data(), units.size(), record.userData, count);
  return messaging::ucs2ToUtf8({units.data(), static_cast<std::size_t>(n > 0 ? n : 0)});
}

}  // namespace testing_sms
