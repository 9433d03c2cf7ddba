// Opening web pages and local files with the desktop's own programs.
//
// openUrl accepts http and https addresses only: any other scheme (file:, javascript:, a custom
// handler) is refused, since addresses may come from data files. openFile accepts an absolute
// path of an existing file or folder.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "platform/status.h"

namespace platform {

class Workspace {
 public:
  virtual ~Workspace() = default;

  Status openUrl(const std::string& url);
  Status openFile(const std::string& path);

  // The scheme test openUrl applies: "http://" or "https://" (any case) and no control bytes.
  static bool isWebAddress(const std::string& url);

  static Workspace& current();
  static void setCurrent(Workspace* workspace);

 protected:
  // Called only with addresses and paths that passed the checks above.
  virtual Status doOpenUrl(const std::string& url) = 0;
  virtual Status doOpenFile(const std::string& path) = 0;
};

}  // namespace platform
