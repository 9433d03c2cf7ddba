// A PPP link for tests, on the run loop's clock: a start is accepted (or refused), the link comes
// up after a delay, counts what the test sets, and goes down when stopped or dropped, each step
// a timer of the current run loop (a ManualRunLoop in tests).
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ppp/ppp_service.h"
#include "platform/run_loop.h"
#include "platform/timer_group.h"

namespace platform {

class FakePppService : public ppp::PppService {
 public:
  struct Script {
    bool refuseStart = false;
    std::int64_t connectMs = 300;     // from start to connected; negative: never connects
    std::int64_t disconnectMs = 200;  // from stop or drop to disconnected
    bool hasStatistics = true;        // counters can be read while connected
    std::string address = "10.64.64.64";
  };

  FakePppService() = default;
  explicit FakePppService(Script script) : m_script(std::move(script)) {}
  FakePppService(const FakePppService&) = delete;
  FakePppService& operator=(const FakePppService&) = delete;

  [[nodiscard]] Status start(const ppp::PppOptions& options) override;
  [[nodiscard]] Status stop() override;
  ppp::PppState state() override { return m_state; }
  std::optional<ppp::PppStatistics> statistics() override;
  std::optional<std::int64_t> connectTimeMs() override { return m_connectedAt; }
  std::optional<std::string> localAddress() override;
  [[nodiscard]] Status dropStaleLink() override;

  // The network ends the link by itself.
  void dropLink();
  void setCounters(double bytesIn, double bytesOut);
  Script& script() { return m_script; }

  const std::vector<ppp::PppOptions>& starts() const { return m_starts; }
  int stops() const { return m_stops; }
  int staleDrops() const { return m_staleDrops; }

 private:
  void goDown();
  void after(std::int64_t ms, ppp::PppState next);

  Script m_script;
  ppp::PppState m_state = ppp::PppState::kDisconnected;
  std::optional<std::int64_t> m_connectedAt;
  ppp::PppStatistics m_counters;
  TimerId m_timer = kNoTimer;
  TimerGroup m_timers;
  std::vector<ppp::PppOptions> m_starts;
  int m_stops = 0;
  int m_staleDrops = 0;
};

}  // namespace platform
