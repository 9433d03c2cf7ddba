// Bounded reading of PDU octets: every read checks what is left and the first shortfall is kept
// as the error, naming the field that was cut off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace messaging {

// Longest PDU text accepted, in octets: a service-centre part of 12 and a TPDU of 164 octets
// (TS 23.040 §9.2.3.16, §9.2.3.24) leave room to spare.
inline constexpr std::size_t kMaxPduOctets = 256;

class PduReader {
 public:
  explicit PduReader(std::span<const std::uint8_t> octets) : m_octets(octets) {}

  // One octet, or nullopt after recording that `field` was missing.
  std::optional<std::uint8_t> octet(std::string_view field);
  // The next `count` octets, or nullopt after recording the shortfall.
  std::optional<std::span<const std::uint8_t>> take(std::size_t count, std::string_view field);
  // Records a fault found while interpreting what was read.
  void fail(std::string message);

  bool ok() const { return m_error.empty(); }
  platform::Status status() const {
    return ok() ? platform::Status::ok() : platform::Status::error(m_error);
  }

 private:
  std::span<const std::uint8_t> m_octets;
  std::size_t m_offset = 0;
  std::string m_error;
};

}  // namespace messaging
