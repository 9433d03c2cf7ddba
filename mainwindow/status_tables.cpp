#include "mainwindow/status_tables.h"

#include <algorithm>
#include <array>

namespace statustables {

namespace {

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const char* rssiImageName(int rssi) {
  if (rssi >= 3 && rssi <= 6) return "rssi2";
  if (rssi >= 7 && rssi <= 9) return "rssi3";
  if (rssi >= 10 && rssi <= 12) return "rssi4";
  if (rssi >= 13 && rssi <= 15) return "rssi5";
  if (rssi >= 16 && rssi <= 31) return "rssi6";
  return "rssi1";
}

int zrssiValue(int first, int second, int third) { return second == 1000 ? first : third / 2; }

const char* zrssiImageName(int value) {
  if (value > 108) return "rssi1";
  if (value >= 103) return "rssi2";
  if (value >= 97) return "rssi3";
  if (value >= 91) return "rssi4";
  if (value >= 85) return "rssi5";
  return "rssi6";
}

const char* batteryImageName(int mean) {
  if (mean == 0) return "Battery_0";
  if (mean < 0 || mean <= 175) return "Battery_1";
  if (mean <= 183) return "Battery_2";
  if (mean <= 195) return "Battery_3";
  return "Battery_4";
}

int signalLevelDbm(int rssi, bool hasService) {
  return hasService && rssi >= 3 && rssi <= 31 ? 2 * rssi - 113 : 0;
}

std::optional<std::string> domainMark(std::string_view domain) {
  if (domain == "CS_ONLY") return "C";
  if (domain == "PS_ONLY") return "P";
  if (domain == "CS_PS") return "P C";
  return std::nullopt;
}

bool isTwoGNetwork(std::string_view networkType) {
  constexpr std::array<std::string_view, 3> kTwoG = {"EDGE", "GSM", "GPRS"};
  return std::find(kTwoG.begin(), kTwoG.end(), networkType) != kTwoG.end();
}

std::optional<std::string> plmnKey(std::string_view mcc, std::string_view mnc) {
  if (mcc.size() != 3 || !allDigits(mcc) || mnc.size() < 2 || mnc.size() > 3 || !allDigits(mnc)) {
    return std::nullopt;
  }
  return std::string(mcc) + std::string(mnc);
}

}  // namespace statustables
