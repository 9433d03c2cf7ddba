// Feeds arbitrary bytes to the framing in chunks whose sizes the input chooses.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "atengine/response_framing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t queued = 0;
  ResponseFraming framing([&](std::string_view text) {
    if (text.empty() || text.size() > ResponseFraming::kMaxText) {
      __builtin_trap();
    }
    ++queued;
  });
  std::size_t at = 0;
  while (at < size) {
    const std::size_t length = 1 + data[at] % 64;
    ++at;
    const std::size_t take = std::min(length, size - at);
    framing.On_Recieve_SIO(std::span(data + at, take));
    at += take;
    if (framing.pendingText().size() > ResponseFraming::kMaxText) {
      __builtin_trap();
    }
  }
  return 0;
}
