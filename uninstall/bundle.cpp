#include "uninstall/bundle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace uninstall {

namespace {

// Names from callers never climb out of the bundle.
bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string Bundle::pathForResource(const std::string& name) const {
  if (!isPlainName(name)) return {};
  std::string path = resourcesDir() + "/" + name;
  return isRegularFile(path) ? path : std::string();
}

Bundle Bundle::installed() { return {kMainBundleIdentifier, LINKDESK_UNINSTALL_BUNDLE_DIR}; }

std::int32_t GetToolPath(std::span<const Bundle> bundles, const char* bundleIdentifier,
                         const char* toolName, char* buffer, std::size_t bufferSize) {
  if (!bundleIdentifier || !toolName || !buffer || bufferSize == 0) return kToolPathError;
  if (!isPlainName(toolName)) return kToolPathError;
  for (const Bundle& bundle : bundles) {
    if (bundle.identifier != bundleIdentifier) continue;
    const std::string path = bundle.dir + "/" + toolName;
    if (!isRegularFile(path) || access(path.c_str(), X_OK) != 0) return kToolPathError;
    if (path.size() >= bufferSize) return kToolPathError;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 0;
  }
  return kToolPathError;
}

}  // namespace uninstall
