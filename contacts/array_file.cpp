#include "contacts/array_file.h"

#include "platform/log.h"
#include "platform/plist_file.h"

namespace contacts {

platform::PlistValue::Array loadArrayFile(const std::string& path) {
  platform::PlistArrayFile file = platform::readPlistArrayFile(path);
  if (file.unreadable) {
    const platform::Status moved = platform::moveUnreadableAside(path);
    if (!moved.isOk())
      platform::logLine("Cannot move aside %s: %s", path.c_str(), moved.message().c_str());
  }
  return std::move(file.items);
}

}  // namespace contacts
