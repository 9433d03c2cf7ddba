#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "uninstall/root_removal.h"
#include "uninstall/strings_table.h"

class QCoreApplication;
class QPushButton;
class QWidget;

// The uninstaller's window and application delegate: one window with one button, whose title
// tells the phase ("Begin Uninstall", "Uninstall..." while the removal runs, "Finished"). Lives on
// the main thread; each press starts a detached worker that never touches the widgets itself but
// posts its changes back, and that outlives this object safely (its posts are then dropped).
class UninstallControl : public QObject {
  Q_OBJECT

 public:
  explicit UninstallControl(uninstall::UninstallSetup setup = {}, QObject* parent = nullptr);
  ~UninstallControl() override;

  void awakeFromNib();
  void unInstall();
  bool windowShouldClose(QWidget* window);
  bool applicationShouldTerminate(QCoreApplication* application);

  static bool doUninstall(const uninstall::UninstallSetup& setup);
  static bool doUninstallAsRoot(const uninstall::UninstallSetup& setup);

  QWidget* mainWindow;
  QPushButton* bUninstall;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct WorkerLink;

  static void unInstallProc(std::shared_ptr<WorkerLink> link);
  QString loc(const char* key) const;
  void setButton(const char* titleKey, bool enabled);

  std::shared_ptr<WorkerLink> m_link;
  uninstall::StringsTable m_strings;
};
