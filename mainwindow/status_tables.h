// The mappings from modem readings to what the status bar shows. Pure functions, so the
// boundaries are tested without a window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace statustables {

// +CSQ rssi (3GPP TS 27.007: 0..31, 99 not known) → "rssi1".."rssi6".
const char* rssiImageName(int rssi);
// The +ZRSSI level: the first value when the second is 1000, else the third halved toward zero.
int zrssiValue(int first, int second, int third);
// +ZRSSI level (higher is weaker) → "rssi1".."rssi6".
const char* zrssiImageName(int value);
// Running battery mean → "Battery_0".."Battery_4".
const char* batteryImageName(int mean);
// Signal level in dBm shown by the settings window: 2 × rssi − 113 for 3..31 while the network
// type shows service, else 0.
int signalLevelDbm(int rssi, bool hasService);
// Registered-domain text → what the domain field shows; nothing for an unknown text.
std::optional<std::string> domainMark(std::string_view domain);
// True for the network types of a 2G network, compared exactly.
bool isTwoGNetwork(std::string_view networkType);
// The PLMN key of a network: its MCC digits followed by its MNC digits, so that two- and
// three-digit MNCs stay distinct ("240","05" → "24005"; "310","150" → "310150"). Nothing when
// either code is not 3 (MCC) or 2-3 (MNC) ASCII digits.
std::optional<std::string> plmnKey(std::string_view mcc, std::string_view mnc);

}  // namespace statustables
