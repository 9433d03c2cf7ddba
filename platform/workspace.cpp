#include "platform/workspace.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "platform/paths.h"

namespace platform {

namespace {

std::atomic<Workspace*> g_workspace{nullptr};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool Workspace::isWebAddress(const std::string& url) {
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  const std::string_view text(url);
  const std::size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd + 3 == text.size()) return false;
  return startsWithNoCase(text, "http://") || startsWithNoCase(text, "https://");
}

Status Workspace::openUrl(const std::string& url) {
  if (!isWebAddress(url)) return Status::error("refused to open a non-web address");
  return doOpenUrl(url);
}

Status Workspace::openFile(const std::string& path) {
  if (path.empty() || path.front() != '/') return Status::error("not an absolute path: " + path);
  if (!fileExists(path)) return Status::error("no such file: " + path);
  return doOpenFile(path);
}

Workspace& Workspace::current() {
  Workspace* workspace = g_workspace.load();
  if (workspace == nullptr) std::abort();
  return *workspace;
}

void Workspace::setCurrent(Workspace* workspace) { g_workspace.store(workspace); }

}  // namespace platform
