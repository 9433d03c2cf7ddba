#include "messaging/codec/tp_address_formatter.h"

std::unique_ptr<TPAddressFormatter> TPAddressFormatter::defaultTPAddressFormatter() {
  return std::make_unique<TPAddressFormatter>();
}

std::u16string TPAddressFormatter::stringForObjectValue(
    const std::optional<std::u16string>& value) const {
  if (!value) return {};
  const std::size_t kept = value->find_first_not_of(u"0123456789*#abc");
  return value->substr(0, kept);
}

bool TPAddressFormatter::getObjectValue_forString_errorDescription(
    std::optional<std::u16string>* object, const std::u16string& text,
    std::string* /*error*/) const {
  if (object != nullptr) *object = stringForObjectValue(text);
  return true;
}
