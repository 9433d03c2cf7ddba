#include "atengine/ConfigManager.h"

#include <cctype>

#include "atengine/globals_inits.h"
#include "platform/plist_file.h"

bool plistBoolValue(const platform::PlistValue* value) {
  if (value == nullptr) {
    return false;
  }
  if (auto boolean = value->asBoolean()) {
    return *boolean;
  }
  if (auto integer = value->asInteger()) {
    return *integer != 0;
  }
  if (auto real = value->asReal()) {
    return *real != 0.0;
  }
  if (const std::string* text = value->asString()) {
    std::size_t at = text->find_first_not_of(" \t\r\n");
    if (at == std::string::npos) {
      return false;
    }
    if ((*text)[at] == '+' || (*text)[at] == '-') {
      ++at;
    }
    while (at < text->size() && (*text)[at] == '0') {
      ++at;
    }
    if (at >= text->size()) {
      return false;
    }
    const char c = (*text)[at];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
  }
  return false;
}

ConfigManager& ConfigManager::sharedConfigManager() {
  static ConfigManager* shared = new ConfigManager(SETTINGFILE);  // lives until exit
  return *shared;
}

ConfigManager::ConfigManager(const std::string& path) {
  auto loaded = platform::loadPlistDictionary(path);
  if (loaded.isOk()) {
    _configDict = std::move(loaded).value();
  }
}

std::optional<platform::PlistValue> ConfigManager::getConfigurationByModuleAndKey_ModuleKey(
    const std::string& module, const std::string& key) const {
  if (!_configDict || _configDict->asDict() == nullptr || _configDict->asDict()->empty()) {
    return std::nullopt;
  }
  const platform::PlistValue* entry = _configDict->find(module);
  if (entry == nullptr) {
    return std::nullopt;
  }
  if (entry->isDict()) {
    if (const platform::PlistValue* value = entry->find(key)) {
      return *value;
    }
    return std::nullopt;
  }
  if (const auto* names = entry->asArray()) {
    for (const platform::PlistValue& name : *names) {
      if (const std::string* text = name.asString(); text != nullptr && *text == key) {
        return name;
      }
    }
  }
  return std::nullopt;
}

bool ConfigManager::isOn(const std::string& module, const std::string& key) const {
  const auto value = getConfigurationByModuleAndKey_ModuleKey(module, key);
  return plistBoolValue(value ? &*value : nullptr);
}
