#include "messaging/codec/septets.h"

namespace messaging {

std::uint8_t septetAt(std::span<const std::uint8_t> packed, int bitOffset) {
  const std::size_t index = static_cast<std::size_t>(bitOffset / 8);
  const int shift = bitOffset % 8;
  const unsigned low = index < packed.size() ? packed[index] : 0u;
  const unsigned high = index + 1 < packed.size() ? packed[index + 1] : 0u;
  return static_cast<std::uint8_t>(((low >> shift) | (high << (8 - shift))) & 0x7F);
}

void unpackSeptets(std::span<const std::uint8_t> packed, int startBit, int count,
                   std::uint8_t* out) {
  // A bit accumulator over the octets; octets beyond the end read as 0, as in septetAt.
  std::size_t next = static_cast<std::size_t>(startBit / 8);
  unsigned bits = 0;
  int held = 0;
  const auto load = [&] {
    bits |= (next < packed.size() ? packed[next] : 0u) << held;
    ++next;
    held += 8;
  };
  load();
  bits >>= startBit % 8;
  held -= startBit % 8;
  for (int i = 0; i < count; ++i) {
    if (held < 7) load();
    out[i] = static_cast<std::uint8_t>(bits & 0x7F);
    bits >>= 7;
    held -= 7;
  }
}

}  // namespace messaging

std::uint8_t get7bitChar(const std::uint8_t* packed, int bitOffset) {
  return messaging::septetAt({packed, static_cast<std::size_t>(bitOffset / 8 + 2)}, bitOffset);
}

int PackSms7(std::span<const std::uint8_t> septets, std::span<std::uint8_t> out, int startBit) {
  const std::size_t bits = static_cast<std::size_t>(startBit) + 7 * septets.size();
  const std::size_t octets = (bits + 7) / 8;
  if (startBit < 0 || octets > out.size()) return -1;
  for (std::size_t i = static_cast<std::size_t>(startBit) / 8; i < octets; ++i) out[i] = 0;
  for (std::size_t i = 0; i < septets.size(); ++i) {
    if (septets[i] > 0x7F) return -1;
    const std::size_t bit = static_cast<std::size_t>(startBit) + 7 * i;
    const int shift = static_cast<int>(bit % 8);
    out[bit / 8] |= static_cast<std::uint8_t>(septets[i] << shift);
    if (shift > 1) out[bit / 8 + 1] |= static_cast<std::uint8_t>(septets[i] >> (8 - shift));
  }
  return static_cast<int>(octets);
}
