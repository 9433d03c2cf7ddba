#include "atengine/at_res_preproc.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kWorkSize = kParaTextMax + 1;

// Length of the text in `buffer`, or npos when no NUL ends it there.
std::size_t terminatedLength(std::span<const char> buffer) {
  const auto end = std::find(buffer.begin(), buffer.end(), '\0');
  return end == buffer.end() ? std::string_view::npos
                             : static_cast<std::size_t>(end - buffer.begin());
}

// Bounded writer into the work line; remembers when the line would grow too long.
class WorkLine {
 public:
  explicit WorkLine(std::size_t limit) : m_limit(limit) {}
  void put(char c) {
    if (m_length >= m_limit) {
      m_overflow = true;
      return;
    }
    m_text[m_length++] = c;
  }
  bool overflow() const { return m_overflow; }
  std::string_view text() const { return {m_text, m_length}; }

 private:
  char m_text[kWorkSize] = {};
  std::size_t m_length = 0;
  std::size_t m_limit;
  bool m_overflow = false;
};

void replaceText(std::span<char> buffer, std::string_view text) {
  std::memcpy(buffer.data(), text.data(), text.size());
  buffer[text.size()] = '\0';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace

void PreProc_Res_ParaLine(std::span<char> buffer) {
  const std::size_t length = terminatedLength(buffer);
  if (length == std::string_view::npos || length == 0 || length > kParaTextMax) return;
  const std::string_view text(buffer.data(), length);
  WorkLine work(std::min<std::size_t>(buffer.size() - 1, kParaTextMax));
  bool inQuotes = false;
  for (std::size_t i = 0; i < text.size() && !work.overflow(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '"') {
      inQuotes = !inQuotes;
      if (next == '"') work.put(kParaEmptyField);
    } else if (c == ',' && !inQuotes) {
      work.put(' ');
      if (next == ',' || next == '\0') work.put(kParaEmptyField);
    } else if (c == ' ' && inQuotes) {
      work.put(kParaQuotedBlank);
    } else if (c == '\t' && inQuotes) {
      work.put(kParaQuotedTab);
    } else {
      work.put(c);
    }
  }
  if (!work.overflow()) replaceText(buffer, work.text());
}

void Restore_String_Para(std::span<char> field) {
  const std::size_t length = terminatedLength(field);
  if (length == std::string_view::npos) return;
  if (length == 1 && field[0] == kParaEmptyField) {
    field[0] = '\0';
    return;
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (field[i] == kParaQuotedBlank) field[i] = ' ';
    if (field[i] == kParaQuotedTab) field[i] = '\t';
  }
}

void PreProc_Res_ParaLineEx(std::span<char> buffer) {
  const std::size_t length = terminatedLength(buffer);
  if (length == std::string_view::npos) return;
  // The result is never longer than the text, so it is written over it from the front and needs
  // no length limit: a list of a hundred operators runs far past one line's 2047 characters.
  std::size_t out = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = buffer[i];
    if (c == '(') continue;
    if (c == ')') {
      if (i + 1 < length && buffer[i + 1] == ',') {
        buffer[out++] = ';';
        ++i;
      }
      continue;
    }
    buffer[out++] = c;
  }
  buffer[out] = '\0';
}

void PreProc_Res_ParaList(_AT_RES_PARA_LIST_T* list, std::string_view text) {
  if (list == nullptr || list->count < 0) return;
  std::size_t start = 0;
  while (list->count < kParaListMaxItems) {
    bool inQuotes = false;
    std::size_t end = start;
    while (end < text.size() && (inQuotes || text[end] != ';')) {
      if (text[end] == '"') inQuotes = !inQuotes;
      ++end;
    }
    const bool separated = end < text.size();
    // Behind the last ";" an empty rest is no item.
    if (!separated && end == start) return;
    const std::size_t length = end - start;
    if (length > kParaTextMax) return;
    char* item = list->items[list->count];
    std::memcpy(item, text.data() + start, length);
    item[length] = '\0';
    ++list->count;
    if (!separated) return;
    start = end + 1;
  }
}

int String2Bytes(std::string_view hex, std::span<std::uint8_t> out, int n) {
  if (n <= 0) return 0;
  const std::size_t pairs = std::min({static_cast<std::size_t>(n), hex.size()}) / 2;
  const std::size_t count = std::min(pairs, out.size());
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = static_cast<std::uint8_t>(hexValue(hex[2 * i]) << 4 | hexValue(hex[2 * i + 1]));
  }
  return static_cast<int>(count);
}
