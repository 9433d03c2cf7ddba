// What the settings window itself reads from the datacard manager and the AT back end beyond
// what its panes use (SettingsPaneDatacard): the cached network, registration and diagnostics
// values, the modem state, and the router's WPS reads. The program binds it to the one manager
// (SettingsWindowDatacardBinding); tests use a fake.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>

class SettingsWindowDatacard {
 public:
  virtual ~SettingsWindowDatacard() = default;

  virtual int getCurFreqChannel() const = 0;
  virtual int getCurNetworkMode() const = 0;
  virtual int getCurNetworkPref() const = 0;
  virtual std::string getCregLac() const = 0;
  virtual std::string getCregCi() const = 0;
  // The service provider name read from the SIM, UTF-8.
  virtual std::string getSPN() const = 0;
  virtual std::string getModel_Diag() const = 0;
  virtual std::string getIMEI_Diag() const = 0;
  virtual std::string getHardWare_Diag() const = 0;
  virtual std::string getFirmWare_Diag() const = 0;
  // The AT back end's modem state (2: present, port open).
  virtual int getModemStaus() const = 0;
  // Reads of the router's WPS switch and state, without a parameter record.
  virtual void addAPWPSONWithModuleId_withCmdType(std::uint8_t moduleId, std::uint8_t cmdType) = 0;
  virtual void addAPWPSSTWithModuleId_withCmdType(std::uint8_t moduleId, std::uint8_t cmdType) = 0;
};
