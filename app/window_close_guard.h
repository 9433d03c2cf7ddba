// Asks the application delegate before the main window closes: Qt cannot take back a close or
// quit once it runs, so the delegate's checks (and its question) come first, and a refusal
// keeps the window open.
#pragma once

#include <QObject>
#include <functional>

class WindowCloseGuard : public QObject {
 public:
  WindowCloseGuard(QObject* window, std::function<bool()> shouldClose);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QObject* m_window;
  std::function<bool()> m_shouldClose;
};
