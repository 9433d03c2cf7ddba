#include "contacts/array_file.h"

#include "platform/log.h"
#include "platform/plist_file.h"

namespace contacts {

platform::PlistValue::Array loadArrayFile(const std::string& path) {
  platform::Result<platform::PlistValue> loaded = platform::loadPlistArray(path);
  if (loaded.isOk()) return std::move(*loaded.value().asArray());
  if (loaded.status().code() != platform::kPlistMissing) {
    const platform::Status moved = platform::moveUnreadableAside(path);
    if (!moved.isOk())
      platform::logLine("Cannot move aside %s: %s", path.c_str(), moved.message().c_str());
  }
  return {};
}

}  // namespace contacts
