#include "atengine/find_sub_str.h"

#include <algorithm>

std::optional<std::size_t> Find_Sub_Str(std::string_view text, std::string_view pattern) {
  if (pattern.empty() || text.size() < pattern.size()) {
    return std::nullopt;
  }
  // A position counts when the quotes up to and including it pair up (a quote toggles the state
  // before the comparison at its own position). Jumping from candidate to candidate with find()
  // and counting the quotes passed keeps this one pass over the text.
  std::size_t quotes = 0;
  std::size_t counted = 0;  // quotes are counted in [0, counted)
  for (std::size_t pos = text.find(pattern); pos != std::string_view::npos;
       pos = text.find(pattern, pos + 1)) {
    quotes += static_cast<std::size_t>(
        std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                   text.begin() + static_cast<std::ptrdiff_t>(pos + 1), '"'));
    counted = pos + 1;
    if (quotes % 2 == 0) {
      return pos;
    }
  }
  return std::nullopt;
}
