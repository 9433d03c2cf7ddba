// The data files of the connection pages: one property list whose root is an array, read whole
// and written whole.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "platform/plist.h"
#include "platform/status.h"

namespace connection {

// The array in the file; empty when the file is missing, unreadable or not an array.
platform::PlistValue::Array readPlistArrayFile(const std::string& path);

// Writes items atomically. A file that is there but cannot be read as an array is moved aside
// first, so replacing it never destroys what the user might still recover.
platform::Status writePlistArrayFile(const std::string& path,
                                     const platform::PlistValue::Array& items);

}  // namespace connection
