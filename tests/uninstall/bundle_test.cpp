#include "uninstall/bundle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/uninstall/fake_bundle.h"

namespace {

using uninstall::Bundle;
using uninstall::GetToolPath;
using uninstall::kToolPathError;

constexpr char kFill = '\x5a';

class ToolPathTest : public ::testing::Test {
 protected:
  ToolPathTest() {
    writeFile(dir.path() + "/HelpTool", "#!/bin/sh\n", true);
    writeFile(dir.path() + "/NotRunnable", "data\n", false);
    std::filesystem::create_directories(dir.path() + "/Folder");
    bundles = {{"org.example.other", "/nonexistent"}, {"org.linkdesk.Uninstall", dir.path()}};
    toolPath = dir.path() + "/HelpTool";
  }
  std::int32_t get(const char* id, const char* name, std::size_t size) {
    buffer.assign(2048, kFill);
    return GetToolPath(bundles, id, name, buffer.data(), size);
  }

  TempFolder dir;
  std::vector<Bundle> bundles;
  std::vector<char> buffer;
  std::string toolPath;
};

TEST_F(ToolPathTest, WritesThePathWhenItFitsExactly) {
  const std::size_t size = toolPath.size() + 1;
  ASSERT_EQ(get("org.linkdesk.Uninstall", "HelpTool", size), 0);
  EXPECT_EQ(std::string(buffer.data()), toolPath);
  EXPECT_EQ(buffer[size], kFill);
}

TEST_F(ToolPathTest, RefusesWithoutTouchingTheBufferBeyondItsSize) {
  struct Case {
    const char* name;
    const char* id;
    const char* tool;
    std::size_t size;
  };
  const std::size_t fits = toolPath.size() + 1;
  for (const Case& c : std::vector<Case>{
           {"NoIdentifier", nullptr, "HelpTool", fits},
           {"NoName", "org.linkdesk.Uninstall", nullptr, fits},
           {"SizeZero", "org.linkdesk.Uninstall", "HelpTool", 0},
           {"UnknownBundle", "org.linkdesk.Other", "HelpTool", fits},
           {"BundleWithoutTool", "org.example.other", "HelpTool", fits},
           {"MissingTool", "org.linkdesk.Uninstall", "Absent", fits},
           {"NotExecutable", "org.linkdesk.Uninstall", "NotRunnable", fits},
           {"Folder", "org.linkdesk.Uninstall", "Folder", fits},
           {"NameWithSlash", "org.linkdesk.Uninstall", "../HelpTool", fits},
           {"DotDot", "org.linkdesk.Uninstall", "..", fits},
           {"OneByteShort", "org.linkdesk.Uninstall", "HelpTool", fits - 1},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(get(c.id, c.tool, c.size), kToolPathError);
    EXPECT_EQ(buffer[c.size], kFill);
  }
  EXPECT_EQ(GetToolPath(bundles, "org.linkdesk.Uninstall", "HelpTool", nullptr, fits),
            kToolPathError);
}

TEST(BundleResources, FindsOnlyPlainNamesThatExist) {
  FakeBundle fake;
  const Bundle& bundle = fake.setup().bundle;
  EXPECT_EQ(bundle.pathForResource("common"), bundle.resourcesDir() + "/common");
  EXPECT_EQ(bundle.pathForResource("absent"), "");
  EXPECT_EQ(bundle.pathForResource("English.lproj"), "");
  EXPECT_EQ(bundle.pathForResource("../Resources/common"), "");
}

}  // namespace
