// The main window's settings as the settings object and "settings.plist" hold them.
//
// Threads: main thread only.
#pragma once

#include "mainwindow/main_window_settings.h"

class GlobalWindowSettings : public MainWindowSettings {
 public:
  std::optional<std::vector<std::string>> toolBarItems() const override;
  std::optional<std::string> configSettingForKey(const std::string& key) const override;
  int currentNetworkClass() const override;
  int currentBattery(int sample) override;
  void setRunContextIdentifier(int identifier) override;
  bool minimizeWhenStart() const override;
  bool settingsFileFlag(const std::string& key) const override;
  std::optional<std::string> settingsFileText(const std::string& key) const override;
};
