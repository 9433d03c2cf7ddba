#include "platform/testing/fake_ppp_service.h"

namespace platform {

using ppp::PppState;

Status FakePppService::start(const ppp::PppOptions& options) {
  m_starts.push_back(options);
  if (m_script.refuseStart) return Status::error("start refused by the test");
  if (m_state != PppState::kDisconnected) return Status::error("a link is already running");
  m_state = PppState::kConnecting;
  m_connectedAt.reset();
  if (m_script.connectMs >= 0) after(m_script.connectMs, PppState::kConnected);
  return Status::ok();
}

Status FakePppService::stop() {
  ++m_stops;
  if (m_state == PppState::kDisconnected) return Status::error("no link is running");
  goDown();
  return Status::ok();
}

void FakePppService::dropLink() {
  if (m_state != PppState::kDisconnected) goDown();
}

void FakePppService::goDown() {
  if (m_state == PppState::kDisconnecting) return;
  m_state = PppState::kDisconnecting;
  after(m_script.disconnectMs, PppState::kDisconnected);
}

void FakePppService::after(std::int64_t ms, PppState next) {
  m_timers.cancel(m_timer);
  m_timer = m_timers.after(ms, [this, next] {
    m_timer = kNoTimer;
    m_state = next;
    if (next == PppState::kConnected) m_connectedAt = RunLoop::current().nowMs();
  });
}

std::optional<ppp::PppStatistics> FakePppService::statistics() {
  if (m_state != PppState::kConnected || !m_script.hasStatistics) return std::nullopt;
  return m_counters;
}

std::optional<std::string> FakePppService::localAddress() {
  if (m_state != PppState::kConnected) return std::nullopt;
  return m_script.address;
}

Status FakePppService::dropStaleLink() {
  ++m_staleDrops;
  return Status::ok();
}

void FakePppService::setCounters(double bytesIn, double bytesOut) {
  m_counters.bytesIn = bytesIn;
  m_counters.bytesOut = bytesOut;
}

}  // namespace platform
