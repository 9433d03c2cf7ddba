#include "platform/qt/panel_states.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>

#include "platform/log.h"

namespace platform {
namespace {

// The widgets a click can act on. Each counts as one control even when Qt builds it from
// child widgets (a table's viewport and scroll bars), so it is never walked into.
bool isControl(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
         qobject_cast<const QComboBox*>(widget) != nullptr ||
         qobject_cast<const QLineEdit*>(widget) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
         qobject_cast<const QAbstractSlider*>(widget) != nullptr ||
         qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

std::vector<QAction*> toolbarItems(QMainWindow* window) {
  std::vector<QAction*> items;
  for (QToolBar* bar : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
    for (QAction* action : bar->actions()) {
      items.push_back(action);
    }
  }
  return items;
}

}  // namespace

PanelStates& PanelStates::shared() {
  static PanelStates states;
  return states;
}

QMainWindow* PanelStates::mainWindow() const {
  if (m_mainWindow) {
    return m_mainWindow;
  }
  return qobject_cast<QMainWindow*>(QApplication::activeWindow());
}

void PanelStates::savePanelStates() {
  QMainWindow* window = mainWindow();
  if (window == nullptr) {
    return;
  }
  const bool first = !m_saved;
  m_saved = true;
  if (first) {
    m_window = window;
  }
  std::size_t position = 0;
  for (QAction* item : toolbarItems(window)) {
    const bool hadTarget = item->isEnabled();
    if (hadTarget) {
      item->setEnabled(false);
      logLine("insert menu item = %s", item->text().toStdString().c_str());
    }
    // A second save finds every item without target; the first save's record stays.
    if (first) {
      m_toolbarItems.emplace_back(item, hadTarget);
    } else if (position >= m_toolbarItems.size()) {
      m_toolbarItems.emplace_back(item, false);
    }
    ++position;
  }
  findcontrols(window->centralWidget());
}

void PanelStates::findcontrols(QWidget* view) {
  if (view == nullptr) {
    return;
  }
  if (!isControl(view)) {
    for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      findcontrols(child);
    }
    return;
  }
  if (!view->isVisible() || view->visibleRegion().isEmpty() || !view->isEnabled()) {
    return;
  }
  view->setEnabled(false);
  m_controls.emplace_back(view);
  if (const auto* button = qobject_cast<const QAbstractButton*>(view)) {
    logLine("control title : %s", button->text().toStdString().c_str());
  }
}

void PanelStates::restorePanelStates() {
  if (!m_saved) {
    return;
  }
  for (auto& [item, hadTarget] : m_toolbarItems) {
    if (hadTarget && item) {
      item->setEnabled(true);
      logLine("restore menu item = %s", item->text().toStdString().c_str());
    }
  }
  for (QPointer<QWidget>& control : m_controls) {
    if (control) {
      control->setEnabled(true);
    }
  }
  m_window.clear();
  m_toolbarItems.clear();
  m_controls.clear();
  m_saved = false;
}

}  // namespace platform

void GlobalSavePanelStates() { platform::PanelStates::shared().savePanelStates(); }
void GlobalRestorePanelStates() { platform::PanelStates::shared().restorePanelStates(); }
