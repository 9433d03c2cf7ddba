#include "app/main_menu.h"

#include <QMainWindow>
#include <QMenuBar>
#include <string>

#include "platform/parlango.h"

namespace {

QString localized(const char* key) {
  return QString::fromStdString(Map_Name_Item_of_IndexString(key).value_or(key));
}

}  // namespace

QMenu* installMainMenu(QMainWindow& window) {
  QMenu* help = window.menuBar()->addMenu(localized("Help"));
  help->setObjectName("Help");
  QAction* item = help->addAction(localized("Linkdesk Help"));
  item->setObjectName("showHelp");
  return help;
}
