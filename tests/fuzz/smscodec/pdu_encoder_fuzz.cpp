// Both encoders on records made of arbitrary bytes (text fields need not end in NUL). Whatever a
// SUBMIT encoder accepts must fit the output and decode again.
#include <cstdlib>
#include <cstring>

#include "messaging/codec/pdu_decoder.h"
#include "messaging/codec/pdu_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SmsRecord record{};
  std::memcpy(&record, data, size < sizeof record ? size : sizeof record);
  char out[401];
  const int n = EncodePdu_Submit(&record, out, sizeof out);
  if (n >= 0) {
    if (static_cast<std::size_t>(n) >= sizeof out || out[n] != '\0') std::abort();
    SmsRecord back;
    if (DecodePdu_Submit({out, static_cast<std::size_t>(n)}, &back) < 0) std::abort();
  }
  EncodePdu_Delivery(&record, out, sizeof out);
  return 0;
}
