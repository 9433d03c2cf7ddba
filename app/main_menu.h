// The main window's menu bar. The "Help" menu (objectName "Help", found by that name, as its
// title is localised) holds one item, the help command, whose action the AT back end connects
// to its help handler at launch.
#pragma once

class QMainWindow;
class QMenu;

QMenu* installMainMenu(QMainWindow& window);
