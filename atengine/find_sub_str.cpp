#include "atengine/find_sub_str.h"

std::optional<std::size_t> Find_Sub_Str(std::string_view text, std::string_view pattern) {
  if (pattern.empty() || text.size() < pattern.size()) {
    return std::nullopt;
  }
  bool insideQuotes = false;
  const std::size_t last = text.size() - pattern.size();
  for (std::size_t pos = 0; pos <= last; ++pos) {
    if (text[pos] == '"') {
      insideQuotes = !insideQuotes;
    }
    if (!insideQuotes && text.compare(pos, pattern.size(), pattern) == 0) {
      return pos;
    }
  }
  return std::nullopt;
}
