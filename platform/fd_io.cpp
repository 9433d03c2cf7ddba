#include "platform/fd_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

Status writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Status::error(std::string("write failed: ") + std::strerror(errno));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return Status::ok();
}

Result<std::string> readAll(int fd, std::size_t maxBytes) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Status::error(std::string("read failed: ") + std::strerror(errno));
    if (n == 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      return Status::error("more than " + std::to_string(maxBytes) + " bytes", kTooLarge);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace platform
