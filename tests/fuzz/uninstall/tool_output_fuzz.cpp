// Feeds arbitrary bytes to the uninstaller as its privileged tool's standard output.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "uninstall/tool_output.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = memfd_create("tool-output", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (write(fd, data, size) == static_cast<ssize_t>(size) && lseek(fd, 0, SEEK_SET) == 0) {
    const uninstall::ToolOutcome outcome = uninstall::readToolOutput(fd);
    if (outcome.processId && *outcome.processId <= 0) __builtin_trap();
  }
  close(fd);
  return 0;
}
