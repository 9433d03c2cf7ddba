#include "mainwindow/UserConfigList.h"

#include "platform/log.h"
#include "platform/plist_file.h"

UserConfigList::UserConfigList(std::string configFile) : m_configFile(std::move(configFile)) {
  platform::Result<platform::PlistValue> loaded = platform::loadPlistDictionary(m_configFile);
  if (loaded.isOk()) {
    m_configList = std::move(loaded).value();
  } else if (loaded.status().code() != platform::kPlistMissing) {
    m_moveAsideFirst = true;
  }
}

std::optional<std::string> UserConfigList::text(std::string_view key) const {
  const platform::PlistValue* value = m_configList.find(key);
  if (value == nullptr || !value->isString()) return std::nullopt;
  return *value->asString();
}

std::optional<int> UserConfigList::number(std::string_view key) const {
  const platform::PlistValue* value = m_configList.find(key);
  if (value == nullptr) return std::nullopt;
  return value->intValue();
}

void UserConfigList::setText(const std::string& key, std::string value) {
  (*m_configList.asDict())[key] = platform::PlistValue::string(std::move(value));
}

void UserConfigList::setNumber(const std::string& key, int value) {
  (*m_configList.asDict())[key] = platform::PlistValue::integer(value);
}

void UserConfigList::storeConfigList() {
  if (m_moveAsideFirst) {
    const platform::Status moved = platform::moveUnreadableAside(m_configFile);
    if (!moved.isOk()) {
      platform::logText("storeConfigList: " + moved.message());
      return;
    }
    m_moveAsideFirst = false;
  }
  const platform::Status saved = platform::savePlistFile(m_configFile, m_configList);
  if (!saved.isOk()) platform::logText("storeConfigList: " + saved.message());
}
