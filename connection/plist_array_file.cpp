#include "connection/plist_array_file.h"

#include "platform/plist_file.h"

namespace connection {

platform::PlistValue::Array readPlistArrayFile(const std::string& path) {
  return platform::readPlistArrayFile(path).items;
}

platform::Status writePlistArrayFile(const std::string& path,
                                     const platform::PlistValue::Array& items) {
  if (platform::readPlistArrayFile(path).unreadable) {
    const platform::Status moved = platform::moveUnreadableAside(path);
    if (!moved.isOk()) return moved;
  }
  return platform::savePlistFile(path, platform::PlistValue::array(items));
}

}  // namespace connection
