#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/testing/temp_dir.h"

namespace platform {
namespace {

TEST(PathsTest, DataDirFollowsTheEnvironment) {
  {
    ScopedEnv data("LINKDESK_DATA_DIR", "/x/data");
    EXPECT_EQ(dataDir(), "/x/data");
  }
  ScopedEnv data("LINKDESK_DATA_DIR", nullptr);
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/x/share");
    EXPECT_EQ(dataDir(), "/x/share/linkdesk");
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", "/home/u");
  EXPECT_EQ(dataDir(), "/home/u/.local/share/linkdesk");
}

TEST(PathsTest, PrivateLogDirPrefersTheRuntimeFolder) {
  {
    ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/5");
    EXPECT_EQ(privateLogDir(), "/run/user/5/linkdesk");
  }
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv tmp("TMPDIR", "/var/tmp");
  EXPECT_EQ(privateLogDir(), "/var/tmp/linkdesk-" + std::to_string(::geteuid()));
}

TEST(PathsTest, PreparePrivateLogDirCreatesAPrivateFolderAndRefusesALink) {
  TempDir dir;
  ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().c_str());
  ASSERT_TRUE(preparePrivateLogDir().isOk());
  struct stat st {};
  ASSERT_EQ(::lstat(privateLogDir().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  ::chmod(privateLogDir().c_str(), 0755);
  ASSERT_TRUE(preparePrivateLogDir().isOk());
  ASSERT_EQ(::lstat(privateLogDir().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  TempDir other;
  ScopedEnv runtime2("XDG_RUNTIME_DIR", other.path().c_str());
  ASSERT_EQ(::symlink(dir.path().c_str(), other.file("linkdesk").c_str()), 0);
  EXPECT_FALSE(preparePrivateLogDir().isOk());
}

TEST(PathsTest, PrepareDataDirInstallsTheEditionSettingsOnce) {
  TempDir dir;
  TempDir resources;
  resources.write("settings.plist", "edition");
  ScopedEnv data("LINKDESK_DATA_DIR", dir.file("a/b").c_str());
  ScopedEnv res("LINKDESK_RESOURCES", resources.path().c_str());
  ASSERT_TRUE(prepareDataDir().isOk());
  EXPECT_EQ(dir.read("a/b/settings.plist"), "edition");
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("a/b").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  dir.write("a/b/settings.plist", "user's own");
  ASSERT_TRUE(prepareDataDir().isOk());
  EXPECT_EQ(dir.read("a/b/settings.plist"), "user's own");
}

TEST(PathsTest, JoinPathPutsExactlyOneSlash) {
  EXPECT_EQ(joinPath("/a", "b"), "/a/b");
  EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(joinPath("/a/", "/b"), "/a/b");
  EXPECT_EQ(joinPath("", "b"), "b");
}

}  // namespace
}  // namespace platform
