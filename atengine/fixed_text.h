// The one way fixed character fields of the records are written and read: writes cut the text
// to N-1 characters (or fewer when asked), end it with NUL and clear the rest of the field;
// reads stop at the first NUL or at the field's end.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

template <std::size_t N>
void copyFixedText(char (&field)[N], std::string_view text, std::size_t maxChars = N - 1) {
  std::size_t length = text.size() < N ? text.size() : N - 1;
  if (length > maxChars) length = maxChars;
  if (length > 0) std::memcpy(field, text.data(), length);
  std::memset(field + length, 0, N - length);
}

template <std::size_t N>
std::string_view fixedText(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}
