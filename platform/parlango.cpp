#include "platform/parlango.h"

#include <fstream>
#include <mutex>

#include "platform/log.h"
#include "platform/token_list.h"

namespace {

// A token list is a few hundred lines; anything this large is not one.
constexpr std::streamoff kMaxTokenListBytes = std::streamoff{8} * 1024 * 1024;

struct ParlangoState {
  std::mutex mutex;
  platform::TokenList list;
  std::string source;  // the path loaded, empty when none
};

ParlangoState& state() {
  static ParlangoState s;
  return s;
}

std::optional<std::string> readTokenFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxTokenListBytes) return std::nullopt;
  in.seekg(0);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in.read(text.data(), size)) return std::nullopt;
  return text;
}

}  // namespace

int Parlango_Init(const std::optional<std::string>& path) {
  std::optional<std::string> text;
  if (path) text = readTokenFile(*path);
  platform::TokenList list = text ? platform::TokenList::parse(*text) : platform::TokenList();
  ParlangoState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.list = std::move(list);
  s.source = text ? *path : std::string();
  return text ? 0 : -1;
}

void Parlango_Dump() {
  ParlangoState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.source.empty()) {
    platform::logText("Parlango: no token list loaded");
    return;
  }
  platform::logLine("Parlango: %zu keys, %zu numbered entries, %zu malformed lines from %s",
                    s.list.keyCount(), s.list.numberedCount(), s.list.malformedLines(),
                    s.source.c_str());
}

std::optional<std::string> Map_Name_Item_of_IndexString(std::string_view key) {
  ParlangoState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.list.find(key);
}

std::optional<std::string> Map_Name_Item_of_Index(std::int32_t index) {
  ParlangoState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.list.findNumbered(index);
}
