#include "mainwindow/SettingsDatacardBinding.h"

#include "atengine/mainControl.h"
#include "datacard/QVN_Datacard_Manager.h"
#include "datacard/Utf16Text.h"
#include "datacard/datacard_window_ports.h"

namespace {

std::string textOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

std::string SettingsDatacardBinding::getCPIN_Code() const {
  return textOf(m_manager.getCPIN_Code());
}
int SettingsDatacardBinding::getCurFreqChannel() const { return m_manager.getCurFreqChannel(); }
int SettingsDatacardBinding::getCurNetworkClass() const { return m_manager.getCurNetworkClass(); }
int SettingsDatacardBinding::getCurNetworkMode() const { return m_manager.getCurNetworkMode(); }
int SettingsDatacardBinding::getCurNetworkPref() const { return m_manager.getCurNetworkPref(); }
std::string SettingsDatacardBinding::getCregLac() const { return textOf(m_manager.getCregLac()); }
std::string SettingsDatacardBinding::getCregCi() const { return textOf(m_manager.getCregCi()); }
std::string SettingsDatacardBinding::getSPN() const { return utf16ToUtf8(m_manager.getSPN()); }
std::string SettingsDatacardBinding::getModel_Diag() const {
  return textOf(m_manager.getModel_Diag());
}
std::string SettingsDatacardBinding::getIMEI_Diag() const {
  return textOf(m_manager.getIMEI_Diag());
}
std::string SettingsDatacardBinding::getHardWare_Diag() const {
  return textOf(m_manager.getHardWare_Diag());
}
std::string SettingsDatacardBinding::getFirmWare_Diag() const {
  return textOf(m_manager.getFirmWare_Diag());
}
int SettingsDatacardBinding::getModemStaus() const {
  return BackForm != nullptr ? BackForm->getModemStaus() : 0;
}
bool SettingsDatacardBinding::supportAutoNotify() const {
  return m_mainWindow != nullptr && m_mainWindow->supportAutoNotify();
}

void SettingsDatacardBinding::addSmsZSMSDWithModuleId_WithPos_withCmdType(std::uint8_t moduleId,
                                                                          int pos,
                                                                          std::uint8_t cmdType) {
  m_manager.addSmsZSMSDWithModuleId_WithPos_withCmdType(moduleId, pos, cmdType);
}

void SettingsDatacardBinding::addCSCAWithModuleId_withCscaNum_withCmdType(
    std::uint8_t moduleId, const std::optional<std::string>& number, std::uint8_t cmdType) {
  m_manager.addCSCAWithModuleId_withCscaNum_withCmdType(
      moduleId, number ? number->c_str() : nullptr, cmdType);
}

void SettingsDatacardBinding::addZSNTWithModuleId_withNetworkClass_withCmdType(
    std::uint8_t moduleId, int networkClass, std::uint8_t cmdType) {
  m_manager.addZSNTWithModuleId_withNetworkClass_withCmdType(moduleId, networkClass, cmdType);
}

void SettingsDatacardBinding::addZPASWithModuleId(std::uint8_t moduleId) {
  m_manager.addZPASWithModuleId(moduleId);
}

void SettingsDatacardBinding::addZDONWithModuleId(std::uint8_t moduleId) {
  m_manager.addZDONWithModuleId(moduleId);
}

void SettingsDatacardBinding::addAPWPSONWithModuleId_withCmdType(std::uint8_t moduleId,
                                                                 std::uint8_t cmdType) {
  m_manager.addAPWPSONWithModuleId_withPara_withCmdType(moduleId, nullptr, cmdType);
}

void SettingsDatacardBinding::addAPWPSSTWithModuleId_withCmdType(std::uint8_t moduleId,
                                                                 std::uint8_t cmdType) {
  m_manager.addAPWPSSTWithModuleId_withPara_withCmdType(moduleId, nullptr, cmdType);
}
