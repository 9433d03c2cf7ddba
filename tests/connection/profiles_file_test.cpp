// "dialConfig.plist" keeps no passwords: they go to an owner-only file beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "connection/dial_profile_file.h"
#include "platform/plist_file.h"
#include "platform/testing/temp_dir.h"

namespace {

using platform::PlistValue;

PlistValue profile(const std::string& name, const std::string& password) {
  PlistValue::Dict dict{{"provider", PlistValue::string(name)},
                        {"telNumber", PlistValue::string("*99#")}};
  if (!password.empty()) dict["password"] = PlistValue::string(password);
  return PlistValue::dict(std::move(dict));
}

TEST(ProfilesFile, PasswordsStayOutOfTheProfileFile) {
  platform::TempDir dir;
  const connection::DialProfileFile file(dir.file("dialConfig.plist"));
  const PlistValue::Array profiles = {profile("Home", "s3cret-pw"), profile("Work", "")};
  ASSERT_TRUE(file.save(profiles).isOk());

  EXPECT_EQ(dir.read("dialConfig.plist").find("s3cret-pw"), std::string::npos);
  EXPECT_NE(dir.read("dialConfigSecrets.plist").find("s3cret-pw"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(file.secretsPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(file.load(), profiles);
}

TEST(ProfilesFile, PasswordOfAnOlderFileIsTakenAndMovesOut) {
  platform::TempDir dir;
  const std::string path = dir.file("dialConfig.plist");
  ASSERT_TRUE(platform::savePlistFile(path, PlistValue::array({profile("Old", "legacy-pw"),
                                                               PlistValue::string("junk")}))
                  .isOk());
  const connection::DialProfileFile file(path);
  const PlistValue::Array loaded = file.load();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], profile("Old", "legacy-pw"));
  ASSERT_TRUE(file.save(loaded).isOk());
  EXPECT_EQ(dir.read("dialConfig.plist").find("legacy-pw"), std::string::npos);
  EXPECT_EQ(file.load(), loaded);
}

TEST(ProfilesFile, MissingOrUnreadableFileGivesNoProfiles) {
  platform::TempDir dir;
  EXPECT_TRUE(connection::DialProfileFile(dir.file("dialConfig.plist")).load().empty());
  EXPECT_TRUE(connection::DialProfileFile(dir.write("dialConfig.plist", "<plist>")).load().empty());
}

}  // namespace
