#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace uninstall {

// The uninstaller's own bundle: a root-owned folder holding its auxiliary executables ("HelpTool")
// and, under Resources/, its resources ("Uninstall_Up", "common") and per-language strings tables.
struct Bundle {
  std::string identifier;
  std::string dir;

  // Path of a resource, or empty when it does not exist. `name` must be a plain file name.
  std::string pathForResource(const std::string& name) const;
  std::string resourcesDir() const { return dir + "/Resources"; }

  // The installed uninstaller's bundle at its fixed path.
  static Bundle installed();
};

inline constexpr char kMainBundleIdentifier[] = "org.linkdesk.Uninstall";

// The error for every failure of GetToolPath.
inline constexpr std::int32_t kToolPathError = -4960;

// Writes the path of the auxiliary executable `toolName` of the bundle among `bundles` whose
// identifier is `bundleIdentifier` into `buffer` (NUL-terminated). Returns 0, or kToolPathError
// when an argument is missing, no bundle has that identifier, the bundle has no such executable
// (or the name is not a plain file name), or the path does not fit the buffer.
std::int32_t GetToolPath(std::span<const Bundle> bundles, const char* bundleIdentifier,
                         const char* toolName, char* buffer, std::size_t bufferSize);

}  // namespace uninstall
