// The facade over the object-level decoder and encoder: one of each, kept for its lifetime.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "messaging/codec/decoder.h"
#include "messaging/codec/encoder.h"

namespace messaging {

class SMSCodec {
 public:
  platform::Result<SMSObject> decode_delivery(std::string_view hex) const {
    return m_decoder.decode_delivery(hex);
  }
  platform::Result<SMSObject> decode_submit(std::string_view hex) const {
    return m_decoder.decode_submit(hex);
  }
  std::optional<std::string> encode(const SMSObject& object) const {
    return m_encoder.encode(object);
  }

 private:
  Decoder m_decoder;
  Encoder m_encoder;
};

}  // namespace messaging
