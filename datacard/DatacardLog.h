// The datacard manager's diagnostic log lines. Lines that carry modem text go through
// dcmLogMasked, which hides PINs, PUKs and keys the way the AT logs do.
#pragma once

#include <string>

// One printf-style line to the diagnostic log.
void dcmLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text as the AT logs would show it: secrets of PIN and key commands replaced.
std::string dcmMaskedText(const std::string& text);
