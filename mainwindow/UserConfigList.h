// The user configuration of the settings window (configList in "dataCardConfig.plist"): a
// dictionary loaded once and written back whole, atomically, after each change.
//
// A missing file reads as an empty dictionary. A file that cannot be read as a dictionary also
// starts empty, and is moved aside before the first write replaces it, so it is never lost.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/plist.h"

class UserConfigList {
 public:
  // configFile: the path of "dataCardConfig.plist".
  explicit UserConfigList(std::string configFile);

  const platform::PlistValue& configList() const { return m_configList; }
  std::optional<std::string> text(std::string_view key) const;
  std::optional<int> number(std::string_view key) const;
  void setText(const std::string& key, std::string value);
  void setNumber(const std::string& key, int value);

  // Writes configList to configFile; a failed write is logged and otherwise ignored.
  void storeConfigList();

 private:
  std::string m_configFile;
  platform::PlistValue m_configList;
  bool m_moveAsideFirst = false;
};
