// Modal alert panels. The program installs the QMessageBox presenter of platform/qt; tests
// install the scripted presenter of platform/testing.
//
// Threads: main thread only. run() returns when the user has chosen a button; while the alert is
// up, default-mode timers of the run loop wait (the Qt presenter holds a ModalScope).
#pragma once

#include <string>
#include <vector>

namespace platform {

class AlertPresenter {
 public:
  virtual ~AlertPresenter() = default;

  // Shows title and message (both plain text) with the buttons in order, the first one the
  // default; returns the index of the button chosen (0 for the first).
  virtual int run(const std::string& title, const std::string& message,
                  const std::vector<std::string>& buttons) = 0;

  // The process's presenter; aborts when none is installed, as every entry point installs one.
  static AlertPresenter& current();
  static void setCurrent(AlertPresenter* presenter);
};

}  // namespace platform
