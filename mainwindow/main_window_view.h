// The main window's widgets: the toolbar, the module selector, the module tab view and the
// status bar. Every outlet carries its given name as objectName, so tests and the controller
// find it by that name.
//
// Threads: main thread only.
#pragma once

#include <QMainWindow>

class QLabel;
class QTextBrowser;
class QToolBar;

namespace platform::ui {
class NamedImageView;
class RadioMatrix;
class TabHost;
}  // namespace platform::ui

class MainWindowView : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindowView(QWidget* parent = nullptr);

  platform::ui::TabHost* MainTabView = nullptr;
  platform::ui::RadioMatrix* moduleSelectAt = nullptr;
  QToolBar* toolbar = nullptr;
  QTextBrowser* helpView = nullptr;
  platform::ui::NamedImageView* appNameImage = nullptr;

  // Status bar.
  QLabel* serviceStatus = nullptr;
  platform::ui::NamedImageView* serviceStatusPic = nullptr;
  platform::ui::NamedImageView* netStatusPic = nullptr;
  platform::ui::NamedImageView* simstatus = nullptr;
  QLabel* domainStatus = nullptr;
  QLabel* serviceProvider = nullptr;
  QLabel* seriveProviderForSpn = nullptr;
  QLabel* roamStatus = nullptr;
  platform::ui::NamedImageView* battery_status = nullptr;
  QLabel* broadcast_display = nullptr;

  // Captions.
  QLabel* downAndUpRate = nullptr;
  QLabel* signalLevel = nullptr;

 private:
  QWidget* buildStatusBar();
  QLabel* addOutsideTextLabel(const char* name, QWidget* parent);
};
