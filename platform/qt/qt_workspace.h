// The program's Workspace over QDesktopServices.
#pragma once

#include "platform/workspace.h"

namespace platform {

class QtWorkspace : public Workspace {
 protected:
  Status doOpenUrl(const std::string& url) override;
  Status doOpenFile(const std::string& path) override;
};

}  // namespace platform
