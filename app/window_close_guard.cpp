#include "app/window_close_guard.h"

#include <QEvent>

WindowCloseGuard::WindowCloseGuard(QObject* window, std::function<bool()> shouldClose)
    : m_window(window), m_shouldClose(std::move(shouldClose)) {
  window->installEventFilter(this);
}

bool WindowCloseGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window && event->type() == QEvent::Close && !m_shouldClose()) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}
