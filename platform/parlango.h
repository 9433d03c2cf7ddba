// The localisation framework: one map of keys and numbered entries to texts at a time, loaded
// from a token list file.
//
// The token list format is TokenList's (platform/token_list.h).
//
// Threads: lookups from any thread; Parlango_Init replaces the map under a lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Loads the token list at path, replacing the map; no path, or a file that cannot be read,
// leaves an empty map, so every lookup gives none. Returns 0 on success, -1 otherwise.
int Parlango_Init(const std::optional<std::string>& path);

// Logs the source and size of the current map.
void Parlango_Dump();

// The text for key, or none when the map holds no entry for it.
std::optional<std::string> Map_Name_Item_of_IndexString(std::string_view key);

// The text of numbered entry index, or none.
std::optional<std::string> Map_Name_Item_of_Index(std::int32_t index);
