// A Workspace for tests: records what it was asked to open (after the Workspace checks) and opens
// nothing. Installs itself as Workspace::current() for its lifetime.
#pragma once

#include <string>
#include <vector>

#include "platform/workspace.h"

namespace platform {

class RecordingWorkspace : public Workspace {
 public:
  RecordingWorkspace();
  ~RecordingWorkspace() override;

  const std::vector<std::string>& openedUrls() const { return m_urls; }
  const std::vector<std::string>& openedFiles() const { return m_files; }

 protected:
  Status doOpenUrl(const std::string& url) override;
  Status doOpenFile(const std::string& path) override;

 private:
  std::vector<std::string> m_urls;
  std::vector<std::string> m_files;
};

}  // namespace platform
