#include "messaging/sms_phone_number.h"

namespace messaging {

std::string procMultiPhoneNumber(std::string_view text) {
  return std::string(text.substr(0, text.find(';')));
}

std::string procPhoneZoneCode(std::string_view number) {
  if (number.starts_with("86")) return "+" + std::string(number);
  if (number.size() >= 4 && number.starts_with("0086")) return "+" + std::string(number.substr(2));
  return std::string(number);
}

}  // namespace messaging
