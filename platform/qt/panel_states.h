// Locking the whole main window around a long modem operation that must not be disturbed (a
// manual network search, dialling, setting up a voice call): every visible enabled control is
// disabled and every toolbar item loses its target (its action is disabled); the restore puts
// back exactly what the save took.
//
// Threads: main thread only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QAction;
class QMainWindow;

namespace platform {

class PanelStates {
 public:
  // The process's list, used by GlobalSavePanelStates and GlobalRestorePanelStates.
  static PanelStates& shared();

  // The window saved when none is given: the application's main window.
  void setMainWindow(QMainWindow* window) { m_mainWindow = window; }

  void savePanelStates();
  void restorePanelStates();
  // Disables and records every visible enabled control inside view.
  void findcontrols(QWidget* view);

  bool empty() const { return m_window.isNull() && m_controls.empty(); }

 private:
  QMainWindow* mainWindow() const;

  QPointer<QMainWindow> m_mainWindow;
  // The list: the window, the former target of each toolbar item in order (false stands for
  // the placeholder of an item without one), then the controls disabled.
  QPointer<QMainWindow> m_window;
  std::vector<std::pair<QPointer<QAction>, bool>> m_toolbarItems;
  std::vector<QPointer<QWidget>> m_controls;
  bool m_saved = false;
};

}  // namespace platform

void GlobalSavePanelStates();
void GlobalRestorePanelStates();
