// The number-field formatter: keeps only the leading run of dialling characters. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

class TPAddressFormatter {
 public:
  // A new formatter on every call; there is no shared instance.
  static std::unique_ptr<TPAddressFormatter> defaultTPAddressFormatter();

  // The longest prefix of `value` made of "0123456789*#abc"; a value that is not a text
  // (nullopt) gives an empty text.
  std::u16string stringForObjectValue(const std::optional<std::u16string>& value) const;

  // Stores what stringForObjectValue makes of `text` in `object`; never rejects an edit.
  bool getObjectValue_forString_errorDescription(std::optional<std::u16string>* object,
                                                 const std::u16string& text,
                                                 std::string* error) const;
};
