// The default profile setting: the IMSI table only counts when the edition has default dial
// configurations, and a chosen profile reaches "settings.plist" at once.
#include <gtest/gtest.h>

#include "atengine/globals_accessors.h"
#include "atengine/globals_inits.h"
#include "connection/default_profile_choice.h"
#include "platform/plist_file.h"
#include "platform/testing/temp_dir.h"

namespace {

using platform::PlistValue;

PlistValue imsiTable() {
  return PlistValue::dict(
      {{"25001", PlistValue::integer(2)}, {"25001234", PlistValue::integer(3)}});
}

PlistValue settingsWith(bool table, bool defaults) {
  PlistValue::Dict dict{{"ProfileID", PlistValue::integer(1)},
                        {"LumentaMobilePhoneNum", PlistValue::string("kept")}};
  if (table) dict["IMSI2DiaconfigIdx"] = imsiTable();
  if (defaults) dict["AllDefaultDiaCfg"] = PlistValue::array();
  return PlistValue::dict(std::move(dict));
}

TEST(ProfilesChoice, ImsiTableNeedsBothSettings) {
  const struct {
    bool table;
    bool defaults;
    const char* imsi;
    std::optional<int> expected;
  } cases[] = {{true, true, "250012345678901", 3},
               {true, true, "250019", 2},
               {true, true, "", std::nullopt},
               {false, true, "250012345678901", std::nullopt},
               {true, false, "250012345678901", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.imsi) + (c.table ? " table" : "") + (c.defaults ? " defaults" : ""));
    platform::TempDir dir;
    ASSERT_TRUE(
        platform::savePlistFile(dir.file("settings.plist"), settingsWith(c.table, c.defaults))
            .isOk());
    globals_inits globals(dir.path());
    EXPECT_EQ(connection::defaultProfileForImsi(c.imsi), c.expected);
  }
}

TEST(ProfilesChoice, StoredProfileReachesTheFileKeepingOtherKeys) {
  platform::TempDir dir;
  ASSERT_TRUE(platform::savePlistFile(dir.file("settings.plist"), settingsWith(true, true)).isOk());
  globals_inits globals(dir.path());
  connection::storeDefaultProfile(4);
  EXPECT_EQ(GlobalGetDefaultProfile(), 4);
  const platform::Result<PlistValue> stored =
      platform::loadPlistDictionary(dir.file("settings.plist"));
  ASSERT_TRUE(stored.isOk());
  EXPECT_EQ(stored.value().find("ProfileID")->intValue(), 4);
  EXPECT_EQ(*stored.value().find("LumentaMobilePhoneNum")->asString(), "kept");
}

TEST(ProfilesChoice, MissingSettingsFileIsNotCreated) {
  platform::TempDir dir;
  globals_inits globals(dir.path());
  connection::storeDefaultProfile(2);
  EXPECT_EQ(GlobalGetDefaultProfile(), 2);
  EXPECT_FALSE(platform::loadPlistDictionary(dir.file("settings.plist")).isOk());
}

}  // namespace
