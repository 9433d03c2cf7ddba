#include "platform/testing/qt_test_app.h"

#include <QApplication>
#include <QElapsedTimer>

namespace platform {

void ensureQtApplication() {
  static int argc = 1;
  static char name[] = "linkdesk-tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down during static destruction crashes, and the pointer keeps it
  // reachable for the leak checker.
  if (QApplication::instance() != nullptr) return;
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

bool processEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeout.count()) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return done();
}

}  // namespace platform
