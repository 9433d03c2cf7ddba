// One local box file: a plist whose root is an array of entries.
//
// A missing file reads as an empty box. A file that cannot be parsed, or whose root is no array,
// also reads as empty, and is moved aside before the first write replaces it, so what the user
// had is never destroyed by us. Writes replace the file atomically; a failure is returned but the
// list in memory is untouched. Main thread only.
#pragma once

#include <string>

#include "platform/plist.h"
#include "platform/status.h"

namespace messaging {

class SmsBoxFile {
 public:
  SmsBoxFile() = default;
  explicit SmsBoxFile(std::string path) : m_path(std::move(path)) {}

  const std::string& path() const { return m_path; }
  platform::PlistValue::Array load();
  platform::Status save(const platform::PlistValue::Array& list);

 private:
  std::string m_path;
  bool m_moveAsideFirst = false;
};

}  // namespace messaging
