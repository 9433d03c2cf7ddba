// The QApplication of a test binary, built on first use (offscreen, as ctest sets
// QT_QPA_PLATFORM) and kept until the binary exits.
#pragma once

#include <chrono>
#include <functional>

namespace platform {

void ensureQtApplication();

// Runs the Qt event loop until done() holds or timeout passes; returns done().
bool processEventsUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace platform
