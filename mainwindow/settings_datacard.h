// What the settings window asks of and queues through the datacard manager. The program binds it
// to the one manager (SettingsDatacardBinding); tests use a fake that records what is queued.
// The panes of the settings window reach the manager through this interface too; a pane that
// needs another command or cached value adds it here and in the binding.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class SettingsDatacard {
 public:
  virtual ~SettingsDatacard() = default;

  // Cached values of the last answers.
  virtual std::string getCPIN_Code() const = 0;
  virtual int getCurFreqChannel() const = 0;
  virtual int getCurNetworkClass() const = 0;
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
  // bSupportAutoNotify: the modem sends its own service notices.
  virtual bool supportAutoNotify() const = 0;

  // Queued commands.
  virtual void addSmsZSMSDWithModuleId_WithPos_withCmdType(std::uint8_t moduleId, int pos,
                                                           std::uint8_t cmdType) = 0;
  // number: none for a read.
  virtual void addCSCAWithModuleId_withCscaNum_withCmdType(std::uint8_t moduleId,
                                                           const std::optional<std::string>& number,
                                                           std::uint8_t cmdType) = 0;
  virtual void addZSNTWithModuleId_withNetworkClass_withCmdType(std::uint8_t moduleId,
                                                                int networkClass,
                                                                std::uint8_t cmdType) = 0;
  virtual void addZPASWithModuleId(std::uint8_t moduleId) = 0;
  virtual void addZDONWithModuleId(std::uint8_t moduleId) = 0;
  // Reads of the router's WPS switch and state, without a parameter record.
  virtual void addAPWPSONWithModuleId_withCmdType(std::uint8_t moduleId, std::uint8_t cmdType) = 0;
  virtual void addAPWPSSTWithModuleId_withCmdType(std::uint8_t moduleId, std::uint8_t cmdType) = 0;
};
