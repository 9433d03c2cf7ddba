#include "platform/secret_masker.h"

#include <array>
#include <cctype>

namespace platform {

namespace {

// Secret after "=" only.
constexpr std::array<std::string_view, 3> kPinCommands = {"+CPIN", "+CPWD", "+CLCK"};
// Secret after "=" in a command, after ": " in an answer.
constexpr std::array<std::string_view, 4> kRouterCommands = {"+APWIFISH", "+APWIFIW", "+APWPSST",
                                                             "+ZWANSTP"};
constexpr std::size_t kTailLimit = 16;

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const std::string_view end = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(end[i])) != suffix[i]) return false;
  }
  return true;
}

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string SecretMasker::mask(std::string_view chunk) {
  std::string out;
  out.reserve(chunk.size());
  for (const char c : chunk) {
    if (c == '\r' || c == '\n') {
      out.push_back(c);
      endLine();
      continue;
    }
    if (m_masking) {
      if (!isUtf8Continuation(c)) out.push_back('*');
      continue;
    }
    out.push_back(c);
    const bool answerSeparator = c == ' ' && !m_tail.empty() && m_tail.back() == ':';
    if ((c == '=' && (m_pinCommandSeen || m_routerCommandSeen)) ||
        (answerSeparator && m_routerCommandSeen)) {
      m_masking = true;
      continue;
    }
    m_tail.push_back(c);
    if (m_tail.size() > kTailLimit) m_tail.erase(0, m_tail.size() - kTailLimit);
    noteNameEnd();
  }
  return out;
}

void SecretMasker::noteNameEnd() {
  for (const std::string_view name : kPinCommands) {
    if (endsWithNoCase(m_tail, name)) m_pinCommandSeen = true;
  }
  for (const std::string_view name : kRouterCommands) {
    if (endsWithNoCase(m_tail, name)) m_routerCommandSeen = true;
  }
}

void SecretMasker::endLine() {
  m_tail.clear();
  m_pinCommandSeen = false;
  m_routerCommandSeen = false;
  m_masking = false;
}

void SecretMasker::reset() { endLine(); }

std::string SecretMasker::maskText(std::string_view text) {
  SecretMasker masker;
  return masker.mask(text);
}

}  // namespace platform
