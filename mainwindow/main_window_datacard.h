// What the main window asks of and queues through the datacard manager. The program binds it to
// the one manager; tests use a fake that records what is queued.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>

// The manager states the main window tells apart.
enum class DatacardStatus {
  kOther,
  kInitCmdSent,          // the start-up sequence waits for the SIM
  kInitCmdCompleted,     // the SIM became ready during the start-up
  kSettingCmdCompleted,  // the answer closing the setting sequence is being delivered
};

class MainWindowDatacard {
 public:
  virtual ~MainWindowDatacard() = default;

  virtual DatacardStatus getCurrentStatus() const = 0;
  // The last +CPIN state text ("READY", "SIM PIN", "SIM PUK", ...).
  virtual std::string getCPIN_Code() const = 0;
  virtual int getZPINTimes() const = 0;
  virtual int getZPUKTimes() const = 0;
  // The service provider name read from the SIM, UTF-8.
  virtual std::string getSPN() const = 0;
  // The display condition byte of EF SPN (3GPP TS 31.102 §4.2.12).
  virtual int getDisplayCondForSpn() const = 0;
  // True when the network of plmnKey (MCC digits then MNC digits) is in the SIM's EF SPDI.
  virtual bool isHomeOrFriendly(const std::string& plmnKey) const = 0;
  // "ROAM_ON" while roaming.
  virtual std::string getRoamStatus() const = 0;

  // +CPIN set: a PIN alone, or a PUK followed by the new PIN.
  virtual void addCPINWithModuleId_withPIN_withNewPIN_withCmdType(std::uint8_t moduleId,
                                                                  const std::string& pin,
                                                                  const std::string& newPin,
                                                                  std::uint8_t cmdType) = 0;
  // +ZPINPUK test command: the remaining attempts.
  virtual void addZPINPUKWithModuleId(std::uint8_t moduleId) = 0;
  virtual void addSettingCmdWithModuleId_withAPN_withNetworkClass(std::uint8_t moduleId,
                                                                  const std::string& apn,
                                                                  int networkClass) = 0;
};
