// Loading of the contacts data files, whose root is an array.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "platform/plist.h"

namespace contacts {

// The array stored at path; empty when the file is missing. A file that cannot be read or whose
// root is no array is renamed aside first, so the next save does not destroy what it held.
platform::PlistValue::Array loadArrayFile(const std::string& path);

}  // namespace contacts
