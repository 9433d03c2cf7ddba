// The supported USB modems: (vendor, product) pairs and which USB interface carries which port,
// read from a data file of the resources so that a user can add a stick without a rebuild.
//
// File format (UTF-8 text): one modem per line, "VVVV PPPP at=N modem=N diag=N" with the ids in
// hexadecimal and the interface numbers in decimal; "#" starts a comment, blank lines are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace platform {

struct UsbModemModel {
  std::uint32_t vendor = 0;
  std::uint32_t product = 0;
  int atInterface = -1;
  int modemInterface = -1;
  int diagInterface = -1;
};

class UsbModemTable {
 public:
  static constexpr std::size_t kMaxModels = 32;

  // Parses text; a malformed line is an error naming its line number. At most kMaxModels.
  static Result<UsbModemTable> parse(std::string_view text);
  // Reads the file; a missing or unreadable file is an error.
  static Result<UsbModemTable> load(const std::string& path);
  // The shipped table: "usb/modems.txt" of the resources folder.
  static std::string defaultPath();

  const std::vector<UsbModemModel>& models() const { return m_models; }
  const UsbModemModel* find(std::uint32_t vendor, std::uint32_t product) const;

 private:
  std::vector<UsbModemModel> m_models;
};

}  // namespace platform
