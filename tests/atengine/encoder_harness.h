// Helpers shared by the encoder and command line tests: building parameter records and command
// records, and running an encoder on a marker-filled line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atengine/at_line.h"

namespace enctest {

inline constexpr unsigned char kMarker = 0x5A;

template <typename Record>
std::vector<std::uint8_t> bytesOf(const Record& record) {
  std::vector<std::uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

template <std::size_t N>
void setText(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N));
}

inline std::vector<std::uint8_t> textBytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

inline std::vector<std::uint8_t> oneValue(std::int32_t value) { return bytesOf(value); }

// A command record holding paras at the start of Paras; ParaLen is paras' size unless given.
inline _BK_AT_CMD_T makeCmd(std::uint16_t cmdId, std::uint8_t cmdType,
                            const std::vector<std::uint8_t>& paras,
                            std::optional<std::uint16_t> paraLen = std::nullopt) {
  _BK_AT_CMD_T cmd{};
  cmd.TargetModuleID = kModuleBackEnd;
  cmd.SourceModuleID = kModuleMainWindow;
  cmd.CmdID = cmdId;
  cmd.CmdType = cmdType;
  if (!paras.empty()) {
    std::memcpy(cmd.Paras, paras.data(), std::min(paras.size(), sizeof cmd.Paras));
  }
  cmd.ParaLen = paraLen.value_or(static_cast<std::uint16_t>(paras.size()));
  return cmd;
}

struct EncodeOutcome {
  int result = 0;
  std::string paras;       // the text written, up to its NUL
  bool restIntact = true;  // every byte of the line other than the text and its NUL is the marker
};

// Runs encoder on a line filled with kMarker, as a stricter stand-in for the zeroed line the
// generator passes: an encoder must write its text and NUL and nothing else.
inline EncodeOutcome runEncoder(AtEncoder encoder, const _BK_AT_CMD_T& cmd) {
  _BK_AT_CMD_LINE_T line;
  std::memset(&line, kMarker, sizeof line);
  EncodeOutcome outcome;
  outcome.result = encoder(&line, &cmd);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&line);
  const std::size_t parasStart = offsetof(_BK_AT_CMD_LINE_T, Paras);
  std::size_t written = 0;
  if (line.Paras[0] != static_cast<char>(kMarker)) {
    const std::size_t length = strnlen(line.Paras, sizeof line.Paras);
    outcome.paras.assign(line.Paras, length);
    written = length + 1;
  }
  for (std::size_t i = 0; i < sizeof line; ++i) {
    const bool inText = i >= parasStart && i < parasStart + written;
    if (!inText && bytes[i] != kMarker) {
      outcome.restIntact = false;
    }
  }
  return outcome;
}

}  // namespace enctest
