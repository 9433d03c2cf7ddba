#include "atengine/at_param_text.h"

#include <algorithm>
#include <charconv>

bool isSafeText(std::string_view text, std::string_view forbidden) {
  return std::none_of(text.begin(), text.end(), [forbidden](char c) {
    return static_cast<unsigned char>(c) < 0x20 || forbidden.find(c) != std::string_view::npos;
  });
}

AtParamText& AtParamText::number(std::int64_t value) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;  // 24 characters hold every 64-bit value
  m_text.append(digits, end);
  return *this;
}

AtParamText& AtParamText::numbers(std::initializer_list<std::int64_t> values) {
  bool first = true;
  for (const std::int64_t value : values) {
    if (!first) {
      m_text.push_back(',');
    }
    number(value);
    first = false;
  }
  return *this;
}

AtParamText& AtParamText::literal(std::string_view text) {
  m_text.append(text);
  return *this;
}

AtParamText& AtParamText::quoted(std::string_view text) {
  m_text.push_back('"');
  appendChecked(text, "\"");
  m_text.push_back('"');
  return *this;
}

AtParamText& AtParamText::bare(std::string_view text) { return appendChecked(text, ";,"); }

AtParamText& AtParamText::bareLast(std::string_view text) { return appendChecked(text, ";"); }

AtParamText& AtParamText::refuse() {
  m_refused = true;
  return *this;
}

AtParamText& AtParamText::appendChecked(std::string_view text, std::string_view forbidden) {
  if (!isSafeText(text, forbidden)) {
    return refuse();
  }
  m_text.append(text);
  return *this;
}

int AtParamText::writeTo(_BK_AT_CMD_LINE_T* line) const {
  if (m_refused || line == nullptr || m_text.size() >= sizeof line->Paras) {
    return -1;
  }
  std::memcpy(line->Paras, m_text.data(), m_text.size());
  line->Paras[m_text.size()] = '\0';
  return 0;
}

int encodeOneValue(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd, std::uint8_t cmdType) {
  return encodeRecord<std::int32_t>(
      line, cmd, cmdType, [](AtParamText& text, std::int32_t value) { text.number(value); });
}
