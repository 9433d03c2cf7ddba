#include "platform/testing/recording_workspace.h"

namespace platform {

RecordingWorkspace::RecordingWorkspace() { Workspace::setCurrent(this); }

RecordingWorkspace::~RecordingWorkspace() { Workspace::setCurrent(nullptr); }

Status RecordingWorkspace::doOpenUrl(const std::string& url) {
  m_urls.push_back(url);
  return Status::ok();
}

Status RecordingWorkspace::doOpenFile(const std::string& path) {
  m_files.push_back(path);
  return Status::ok();
}

}  // namespace platform
