#include "mainwindow/global_window_settings.h"

#include "atengine/globals_accessors.h"
#include "atengine/globals_inits.h"
#include "platform/plist_file.h"

namespace {

// A value of "settings.plist" read now; nothing when the file, the key or the file's root
// dictionary is missing.
std::optional<platform::PlistValue> settingsFileValue(const std::string& key) {
  const platform::Result<platform::PlistValue> file = platform::loadPlistDictionary(SETTINGFILE);
  if (!file.isOk()) return std::nullopt;
  const platform::PlistValue* value = file.value().find(key);
  if (value == nullptr) return std::nullopt;
  return *value;
}

}  // namespace

std::optional<std::vector<std::string>> GlobalWindowSettings::toolBarItems() const {
  const SettingValue list = GlobalGetToolBarItemArray();
  if (!list || !list->asArray()) return std::nullopt;
  std::vector<std::string> keys;
  for (const platform::PlistValue& item : *list->asArray()) {
    if (const std::string* key = item.asString()) keys.push_back(*key);
  }
  return keys;
}

std::optional<std::string> GlobalWindowSettings::configSettingForKey(const std::string& key) const {
  const SettingValue value = GlobalGetConfigSettingForKey(key);
  if (!value || !value->asString()) return std::nullopt;
  return *value->asString();
}

int GlobalWindowSettings::currentNetworkClass() const { return GlobalGetCurrentNetworkClass(); }

int GlobalWindowSettings::currentBattery(int sample) {
  return static_cast<int>(GlobalGetCurrentBattery(sample));
}

void GlobalWindowSettings::setRunContextIdentifier(int identifier) {
  GlobalSetRunContextIdentifer(identifier);
}

bool GlobalWindowSettings::minimizeWhenStart() const {
  const SettingValue value = GlobalGetMinimizePara();
  return value && value->asBoolean().value_or(false);
}

bool GlobalWindowSettings::settingsFileFlag(const std::string& key) const {
  const std::optional<platform::PlistValue> value = settingsFileValue(key);
  return value && value->asBoolean().value_or(false);
}

std::optional<std::string> GlobalWindowSettings::settingsFileText(const std::string& key) const {
  const std::optional<platform::PlistValue> value = settingsFileValue(key);
  if (!value || !value->asString()) return std::nullopt;
  return *value->asString();
}
