// The object-level encoder beside Decoder. No encoding is offered: encode returns nothing.
#pragma once

#include <optional>
#include <string>

#include "messaging/codec/sms_object.h"

namespace messaging {

class Encoder {
 public:
  std::optional<std::string> encode(const SMSObject& /*object*/) const { return std::nullopt; }
};

}  // namespace messaging
