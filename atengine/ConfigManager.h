// Read access to the per-module switch entries of "settings.plist" (a module key whose value is
// a dictionary of switches or an array of switch names), through one shared instance. The file
// is read once, when the instance is created; later changes to it are not seen.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/plist.h"

// The truth of a settings value, as a reader of a switch takes it: a boolean as it is, a number
// when not 0, a text that reads as true ("YES", "true", "1", ...); absent or anything else false.
bool plistBoolValue(const platform::PlistValue* value);

class ConfigManager {
 public:
  static ConfigManager& sharedConfigManager();

  // An instance over the settings file at path (tests); a missing file or one that is no
  // dictionary gives an empty store.
  explicit ConfigManager(const std::string& path);

  // The switch's value: a dictionary entry's value for the switch key, or an array entry's
  // element equal to it; none when either is missing.
  std::optional<platform::PlistValue> getConfigurationByModuleAndKey_ModuleKey(
      const std::string& module, const std::string& key) const;

  // The boolean a caller takes from the switch.
  bool isOn(const std::string& module, const std::string& key) const;

 private:
  std::optional<platform::PlistValue> _configDict;
};
