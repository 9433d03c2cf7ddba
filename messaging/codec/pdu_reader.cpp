#include "messaging/codec/pdu_reader.h"

namespace messaging {

std::optional<std::uint8_t> PduReader::octet(std::string_view field) {
  const auto bytes = take(1, field);
  if (!bytes) return std::nullopt;
  return (*bytes)[0];
}

std::optional<std::span<const std::uint8_t>> PduReader::take(std::size_t count,
                                                             std::string_view field) {
  if (!ok()) return std::nullopt;
  const std::size_t left = m_octets.size() - m_offset;
  if (count > left) {
    fail("PDU truncated: " + std::string(field) + " needs " + std::to_string(count) +
         " octets at offset " + std::to_string(m_offset) + ", " + std::to_string(left) + " left");
    return std::nullopt;
  }
  const auto bytes = m_octets.subspan(m_offset, count);
  m_offset += count;
  return bytes;
}

void PduReader::fail(std::string message) {
  if (ok()) m_error = std::move(message);
}

}  // namespace messaging
