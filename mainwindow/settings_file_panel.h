// The save and open panels of the settings panes: a window-modal file dialog over the settings
// window whose end reports the return code and the first chosen name.
//
// Threads: main thread only.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QFileDialog;
class QWidget;

struct SettingsFilePanel {
  bool save = false;
  bool oneExistingFile = false;
  QString title;  // none when empty
  QString objectName;
};

// Opens the panel over window; ended(returnCode, firstName) runs when the user closes it.
QFileDialog* openSettingsFilePanel(
    QWidget* window, const SettingsFilePanel& panel,
    std::function<void(int, const std::optional<std::string>&)> ended);
