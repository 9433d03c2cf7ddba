// Where the diagnostics window's values come from: the datacard manager's cached modem texts,
// the feature pages, the settings file and the installed program. The program binds it to the
// real modules (DiagSourcesBinding); tests use a fake.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>

class DiagSources {
 public:
  virtual ~DiagSources() = default;

  // True while the datacard manager polls the status after the setting sequence; only then are
  // the cached values worth showing.
  virtual bool statusPollRunning() const = 0;

  // The datacard manager's cached texts, UTF-8.
  virtual std::string getIMEI_Diag() const = 0;
  virtual std::string getFirmWare_Diag() const = 0;
  virtual std::string getHardWare_Diag() const = 0;
  virtual std::string getIMSI_Diag() const = 0;
  virtual std::string getModel_Diag() const = 0;
  virtual std::string getCnum_Diag() const = 0;
  virtual std::string getDeviceSerialNum_Diag() const = 0;

  // Messages and contacts on the SIM and its capacity, "%d/%d"; nothing when the module is
  // absent.
  virtual std::optional<std::string> getsms_Diag() const = 0;
  virtual std::optional<std::string> getcontact_Diag() const = 0;
  // The settings window's PIN state and network selection mode texts; nothing when absent.
  virtual std::optional<std::string> getPinState() const = 0;
  virtual std::optional<std::string> getNetworkMode() const = 0;
  // True while a data connection is up.
  virtual bool get_flag_isconnect() const = 0;
  // The dial page's current APN; nothing when the dial module is absent.
  virtual std::optional<std::string> getAPNString() const = 0;
  // The APN text the settings panes' refresh shows: an edition setting.
  virtual std::string editionApn() const = 0;

  // The program's version and the modem's USB serial driver's; nothing when unknown.
  virtual std::optional<std::string> softwareVersion() const = 0;
  virtual std::optional<std::string> driverVersion() const = 0;
  // The folder of the AT logs: "LogFileDir" of the settings file read afresh, else the default
  // log folder; nothing when there is none.
  virtual std::optional<std::string> logFileDir() const = 0;
};
