// Uninstall: removes the installed Linkdesk. One window, one button.
#include <syslog.h>

#include <QApplication>
#include <QWidget>

#include "uninstall/ui/uninstall_control.h"

int main(int argc, char** argv) {
  openlog("Uninstall", LOG_PID, LOG_USER);
  QApplication application(argc, argv);
  UninstallControl control;
  control.awakeFromNib();
  control.mainWindow->show();
  return application.exec();
}
