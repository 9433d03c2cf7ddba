// The one way fixed character fields of the AT records are written and read: writes cut the text
// to N-1 characters and always end it with NUL; reads stop at the first NUL or at the field's
// end.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

template <std::size_t N>
void copyFixedText(char (&field)[N], std::string_view text) {
  const std::size_t length = text.size() < N ? text.size() : N - 1;
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

template <std::size_t N>
std::string_view fixedText(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}
