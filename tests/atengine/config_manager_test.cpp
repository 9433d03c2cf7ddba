#include <gtest/gtest.h>

#include "atengine/ConfigManager.h"
#include "platform/testing/temp_dir.h"

namespace {

std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
         "</dict></plist>\n";
}

TEST(ConfigManager, DictionaryAndArraySwitches) {
  platform::TempDir dir;
  const std::string path = dir.write(
      "settings.plist",
      plist("<key>WLANTAB</key><dict><key>WPS</key><true/><key>Router</key><integer>0</integer>"
            "</dict><key>SMS</key><array><string>isConcatOneReport</string><string>YES</string>"
            "</array><key>Other</key><string>x</string>"));
  ConfigManager config(path);
  struct Case {
    const char* module;
    const char* key;
    bool on;
  } cases[] = {{"WLANTAB", "WPS", true},
               {"WLANTAB", "Firewall", false},
               {"WLANTAB", "Router", false},
               {"SMS", "isConcatOneReport", false},  // listed, but the name reads as false
               {"SMS", "YES", true},
               {"SMS", "SendSMSResultInfo", false},
               {"Other", "x", false},
               {"Missing", "WPS", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.module) + "/" + c.key);
    EXPECT_EQ(config.isOn(c.module, c.key), c.on);
  }
  ASSERT_TRUE(config.getConfigurationByModuleAndKey_ModuleKey("SMS", "isConcatOneReport"));
  EXPECT_FALSE(config.getConfigurationByModuleAndKey_ModuleKey("SMS", "Router"));
}

TEST(ConfigManager, SnapshotOfTheFirstRead) {
  platform::TempDir dir;
  const std::string path =
      dir.write("settings.plist", plist("<key>WLANTAB</key><dict><key>WPS</key><true/></dict>"));
  ConfigManager config(path);
  dir.write("settings.plist", plist(""));
  EXPECT_TRUE(config.isOn("WLANTAB", "WPS"));
  ConfigManager missing(dir.file("none.plist"));
  EXPECT_FALSE(missing.isOn("WLANTAB", "WPS"));
}

TEST(ConfigManager, TruthOfValues) {
  using platform::PlistValue;
  struct Case {
    PlistValue value;
    bool truth;
  } cases[] = {{PlistValue::boolean(true), true}, {PlistValue::boolean(false), false},
               {PlistValue::integer(2), true},    {PlistValue::integer(0), false},
               {PlistValue::string("YES"), true}, {PlistValue::string(" true"), true},
               {PlistValue::string("007"), true}, {PlistValue::string("NO"), false},
               {PlistValue::string("0"), false},  {PlistValue::string(""), false},
               {PlistValue::array(), false}};
  for (const auto& c : cases) {
    EXPECT_EQ(plistBoolValue(&c.value), c.truth);
  }
  EXPECT_FALSE(plistBoolValue(nullptr));
}

}  // namespace
