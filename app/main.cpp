// Linkdesk's entry. Start-up runs in a fixed order; later objects rely on the earlier ones:
//   1. before main: the settings object (data paths, settings file, AT logs);
//   2. the language folder from the preferred language, and the localisation framework;
//   3. the Qt application and the platform services (run loop, alerts, workspace);
//   4. the objects of the main window, in the order the window description gives them;
//   5. the main loop, whose result is the program's.
#include <QApplication>
#include <QMainWindow>

#include "app/main_menu.h"
#include "atengine/globals_inits.h"
#include "atengine/language_choice.h"
#include "platform/parlango.h"
#include "platform/preferred_languages.h"
#include "platform/qt/qt_alert_presenter.h"
#include "platform/qt/qt_run_loop.h"
#include "platform/qt/qt_workspace.h"

// The one settings object, built by static initialisation so that everything after it finds the
// settings loaded and the logs open; it writes its four values back at exit.
globals_inits __sGlobals_init;

int main(int argc, char* argv[]) {
  Parlango_Init(tokenListPath(startupLanguageFolder(platform::firstPreferredLanguage())));
  Parlango_Dump();

  QApplication app(argc, argv);
  app.setApplicationName("Linkdesk");
  platform::QtRunLoop runLoop;
  platform::RunLoop::setCurrent(&runLoop);
  platform::QtAlertPresenter alerts;
  platform::AlertPresenter::setCurrent(&alerts);
  platform::QtWorkspace workspace;
  platform::Workspace::setCurrent(&workspace);

  QMainWindow window;
  window.setObjectName("MainWindow");
  window.setWindowTitle(QString::fromStdString(
      Map_Name_Item_of_IndexString("STRING_WINDOW_TITLE").value_or("Linkdesk")));
  installMainMenu(window);
  window.resize(860, 600);
  window.show();

  const int result = app.exec();
  platform::Workspace::setCurrent(nullptr);
  platform::AlertPresenter::setCurrent(nullptr);
  platform::RunLoop::setCurrent(nullptr);
  return result;
}
