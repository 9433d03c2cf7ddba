// Which token list the program loads: at start from the preferred language, on a language switch
// from "CurrentLanguage" in the settings file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The language folder for the first preferred language: exactly "en" gives "English.lproj",
// exactly "ru" "Russian.lproj", anything else (a region suffix too) "English.lproj".
std::string startupLanguageFolder(std::string_view firstLanguage);

// The folder of a "CurrentLanguage" name ("Russian" gives "Russian.lproj"); none for a name not
// in the table (the match is exact, case included).
std::optional<std::string> languageFolderForName(std::string_view name);

// The token list "LanguageTokenList.txt" in that folder of the resources; none when it is absent.
std::optional<std::string> tokenListPath(std::string_view folder);

// Re-initialises the localisation framework from the language stored under "CurrentLanguage",
// read afresh from the settings file; with no file, key or known name, from the start-up choice.
void GlobalLoadTokenList();
