#include "platform/workspace.h"

#include <gtest/gtest.h>

#include "platform/testing/recording_workspace.h"
#include "platform/testing/temp_dir.h"

namespace platform {
namespace {

TEST(WorkspaceTest, OpensOnlyWebAddresses) {
  RecordingWorkspace workspace;
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"http://example.org/help", true},
      {"HTTPS://example.org", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"example.org", false},
      {"http://example.org/\nfile:///x", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Workspace::current().openUrl(c.url).isOk(), c.opened);
  }
  EXPECT_EQ(workspace.openedUrls(),
            (std::vector<std::string>{"http://example.org/help", "HTTPS://example.org"}));
}

TEST(WorkspaceTest, OpensOnlyExistingAbsolutePaths) {
  RecordingWorkspace workspace;
  TempDir dir;
  const std::string file = dir.write("at_read.log", "x");
  EXPECT_TRUE(workspace.openFile(file).isOk());
  EXPECT_TRUE(workspace.openFile(dir.path()).isOk());
  EXPECT_FALSE(workspace.openFile(dir.file("absent.log")).isOk());
  EXPECT_FALSE(workspace.openFile("relative/at_read.log").isOk());
  EXPECT_EQ(workspace.openedFiles(), (std::vector<std::string>{file, dir.path()}));
}

}  // namespace
}  // namespace platform
