#include "connection/plist_array_file.h"

#include "platform/plist_file.h"

namespace connection {

platform::PlistValue::Array readPlistArrayFile(const std::string& path) {
  platform::Result<platform::PlistValue> loaded = platform::loadPlistArray(path);
  if (!loaded.isOk()) return {};
  return *loaded.value().asArray();
}

platform::Status writePlistArrayFile(const std::string& path,
                                     const platform::PlistValue::Array& items) {
  const platform::Result<platform::PlistValue> existing = platform::loadPlistArray(path);
  if (!existing.isOk() && existing.status().code() != platform::kPlistMissing) {
    const platform::Status moved = platform::moveUnreadableAside(path);
    if (!moved.isOk()) return moved;
  }
  return platform::savePlistFile(path, platform::PlistValue::array(items));
}

}  // namespace connection
