// The program's AlertPresenter: a QMessageBox run modally inside a ModalScope of the current run
// loop, so default-mode timers wait until the user has answered. Title, message and buttons are
// shown as plain text.
//
// Threads: main thread only.
#pragma once

#include "platform/alert_presenter.h"

namespace platform {

class QtAlertPresenter : public AlertPresenter {
 public:
  // With no buttons given the alert has one, labelled by the "STRING_OK_LABEL" key. Closing the
  // alert without a button (the window's close control) counts as the last button, the one a
  // cancel-like choice takes.
  int run(const std::string& title, const std::string& message,
          const std::vector<std::string>& buttons) override;
};

}  // namespace platform
