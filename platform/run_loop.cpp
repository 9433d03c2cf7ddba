#include "platform/run_loop.h"

#include <atomic>
#include <cstdlib>

namespace platform {

namespace {
std::atomic<RunLoop*> g_current{nullptr};
}

RunLoop& RunLoop::current() {
  RunLoop* loop = g_current.load();
  // Every entry point installs its loop before anything can ask for it.
  if (loop == nullptr) std::abort();
  return *loop;
}

void RunLoop::setCurrent(RunLoop* loop) { g_current.store(loop); }

}  // namespace platform
