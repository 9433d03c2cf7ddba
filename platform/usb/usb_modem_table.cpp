#include "platform/usb/usb_modem_table.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/paths.h"

namespace platform {
namespace {

bool parseInterface(const std::string& word, const char* key, int* value) {
  const std::string prefix = std::string(key) + "=";
  if (word.rfind(prefix, 0) != 0) {
    return false;
  }
  const std::string digits = word.substr(prefix.size());
  if (digits.empty() || digits.size() > 3 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  *value = std::stoi(digits);
  return true;
}

bool parseId(const std::string& word, std::uint32_t* value) {
  if (word.empty() || word.size() > 4 ||
      word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    return false;
  }
  *value = static_cast<std::uint32_t>(std::stoul(word, nullptr, 16));
  return true;
}

}  // namespace

Result<UsbModemTable> UsbModemTable::parse(std::string_view text) {
  UsbModemTable table;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string vendor;
    if (!(words >> vendor)) {
      continue;
    }
    UsbModemModel model;
    std::string product;
    bool ok =
        parseId(vendor, &model.vendor) && (words >> product) && parseId(product, &model.product);
    std::string word;
    while (ok && (words >> word)) {
      ok = parseInterface(word, "at", &model.atInterface) ||
           parseInterface(word, "modem", &model.modemInterface) ||
           parseInterface(word, "diag", &model.diagInterface);
    }
    if (!ok || model.atInterface < 0) {
      return Status::error("modem table line " + std::to_string(number) + " is malformed");
    }
    if (table.m_models.size() == kMaxModels) {
      return Status::error("modem table holds more than 32 modems");
    }
    table.m_models.push_back(model);
  }
  return table;
}

Result<UsbModemTable> UsbModemTable::load(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    return Status::error("cannot read the modem table " + path);
  }
  std::ostringstream text;
  text << file.rdbuf();
  return parse(text.str());
}

std::string UsbModemTable::defaultPath() { return joinPath(resourcesDir(), "usb/modems.txt"); }

const UsbModemModel* UsbModemTable::find(std::uint32_t vendor, std::uint32_t product) const {
  for (const UsbModemModel& model : m_models) {
    if (model.vendor == vendor && model.product == product) {
      return &model;
    }
  }
  return nullptr;
}

}  // namespace platform
