// Fixed-capacity octet sink for the PDU encoders: a write past the end is refused and remembered.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "messaging/codec/pdu_reader.h"

namespace messaging {

class PduWriter {
 public:
  bool put(std::uint8_t octet) {
    if (m_size >= m_data.size()) return m_ok = false;
    m_data[m_size++] = octet;
    return true;
  }
  bool append(std::span<const std::uint8_t> octets) {
    if (octets.size() > m_data.size() - m_size) return m_ok = false;
    std::copy(octets.begin(), octets.end(), m_data.begin() + static_cast<std::ptrdiff_t>(m_size));
    m_size += octets.size();
    return true;
  }
  // Room for up to `count` more octets, to be committed with `commit`.
  std::span<std::uint8_t> spare() { return std::span(m_data).subspan(m_size); }
  void commit(std::size_t count) { m_size += count; }
  // Marks the output as cut short by a caller that could not fit its part.
  void overflow() { m_ok = false; }

  std::span<const std::uint8_t> octets() const { return {m_data.data(), m_size}; }
  std::size_t size() const { return m_size; }
  bool ok() const { return m_ok; }

 private:
  std::array<std::uint8_t, kMaxPduOctets> m_data{};
  std::size_t m_size = 0;
  bool m_ok = true;
};

}  // namespace messaging
