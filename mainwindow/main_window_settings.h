// The settings the main window reads: the edition's values held by the settings object, and the
// few read afresh from "settings.plist" at the moment they are needed.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

class MainWindowSettings {
 public:
  virtual ~MainWindowSettings() = default;

  // The edition's module keys ("toolBarDefaultItem"); nothing when the edition has no list.
  virtual std::optional<std::vector<std::string>> toolBarItems() const = 0;
  // A text value of the "KeySettingForConfigDict" dictionary.
  virtual std::optional<std::string> configSettingForKey(const std::string& key) const = 0;
  virtual int currentNetworkClass() const = 0;
  // Adds a battery reading and returns the mean of the last five.
  virtual int currentBattery(int sample) = 0;
  virtual void setRunContextIdentifier(int identifier) = 0;
  // "MiniMizeWhenStart".
  virtual bool minimizeWhenStart() const = 0;
  // A boolean of "settings.plist" read afresh; false when the file or key is missing.
  virtual bool settingsFileFlag(const std::string& key) const = 0;
  // A text of "settings.plist" read afresh; nothing when the file or key is missing.
  virtual std::optional<std::string> settingsFileText(const std::string& key) const = 0;
};
