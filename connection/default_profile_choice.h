// The default dial profile as a setting: chosen by the user or from the SIM's IMSI, kept in
// memory for the session and written to "settings.plist" at once.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string_view>

namespace connection {

// Makes index the default profile in memory and writes ProfileID to "settings.plist" at once.
// A missing or unreadable settings file is left alone.
void storeDefaultProfile(int index);

// The profile the edition's IMSI table names for imsi; none when the edition has no IMSI table
// or no default dial configurations, when imsi is empty, or when no prefix is in the table.
std::optional<int> defaultProfileForImsi(std::string_view imsi);

}  // namespace connection
