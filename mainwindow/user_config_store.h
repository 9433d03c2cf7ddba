// Writing the user configuration of the settings window (configList, "dataCardConfig.plist"):
// the whole dictionary, atomically. A file there that cannot be read is moved aside first, so a
// damaged configuration is kept rather than silently replaced.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "platform/plist.h"
#include "platform/status.h"

platform::Status storeConfigList(const platform::PlistValue::Dict& configList,
                                 const std::string& configFile);
