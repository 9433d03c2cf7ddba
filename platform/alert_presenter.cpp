#include "platform/alert_presenter.h"

#include <atomic>
#include <cstdlib>

namespace platform {

namespace {
std::atomic<AlertPresenter*> g_presenter{nullptr};
}

AlertPresenter& AlertPresenter::current() {
  AlertPresenter* presenter = g_presenter.load();
  if (presenter == nullptr) std::abort();
  return *presenter;
}

void AlertPresenter::setCurrent(AlertPresenter* presenter) { g_presenter.store(presenter); }

}  // namespace platform
