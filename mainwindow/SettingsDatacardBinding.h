// The settings window's view of the process's datacard manager and AT back end.
//
// Threads: main thread only.
#pragma once

#include "mainwindow/settings_datacard.h"

class QVN_Datacard_Manager;
class DatacardMainWindowPort;

class SettingsDatacardBinding : public SettingsDatacard {
 public:
  // mainWindow answers whether the modem sends its own service notices; may be null.
  SettingsDatacardBinding(QVN_Datacard_Manager& manager, const DatacardMainWindowPort* mainWindow)
      : m_manager(manager), m_mainWindow(mainWindow) {}

  std::string getCPIN_Code() const override;
  int getCurFreqChannel() const override;
  int getCurNetworkClass() const override;
  int getCurNetworkMode() const override;
  int getCurNetworkPref() const override;
  std::string getCregLac() const override;
  std::string getCregCi() const override;
  std::string getSPN() const override;
  std::string getModel_Diag() const override;
  std::string getIMEI_Diag() const override;
  std::string getHardWare_Diag() const override;
  std::string getFirmWare_Diag() const override;
  int getModemStaus() const override;
  bool supportAutoNotify() const override;

  void addSmsZSMSDWithModuleId_WithPos_withCmdType(std::uint8_t moduleId, int pos,
                                                   std::uint8_t cmdType) override;
  void addCSCAWithModuleId_withCscaNum_withCmdType(std::uint8_t moduleId,
                                                   const std::optional<std::string>& number,
                                                   std::uint8_t cmdType) override;
  void addZSNTWithModuleId_withNetworkClass_withCmdType(std::uint8_t moduleId, int networkClass,
                                                        std::uint8_t cmdType) override;
  void addZPASWithModuleId(std::uint8_t moduleId) override;
  void addZDONWithModuleId(std::uint8_t moduleId) override;
  void addAPWPSONWithModuleId_withCmdType(std::uint8_t moduleId, std::uint8_t cmdType) override;
  void addAPWPSSTWithModuleId_withCmdType(std::uint8_t moduleId, std::uint8_t cmdType) override;

 private:
  QVN_Datacard_Manager& m_manager;
  const DatacardMainWindowPort* m_mainWindow;
};
