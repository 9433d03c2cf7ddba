// An AlertPresenter for tests: records every alert, answers each from a script given in advance,
// and fails the running test on an alert the script did not expect (answering it with button 0)
// or, at destruction, on a scripted alert that never came.
//
// Installs itself as AlertPresenter::current() for its lifetime.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/alert_presenter.h"

namespace platform {

class ScriptedAlertPresenter : public AlertPresenter {
 public:
  struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
  };

  ScriptedAlertPresenter();
  ~ScriptedAlertPresenter() override;

  // The next alert is answered with button index answer; when message is given, the alert's
  // message must equal it. whileShown runs before the answer, as what the program's own loop
  // goes on doing while a real alert waits for the user.
  void expectAlert(int answer, std::optional<std::string> message = std::nullopt,
                   std::function<void()> whileShown = {});

  int run(const std::string& title, const std::string& message,
          const std::vector<std::string>& buttons) override;

  const std::vector<Alert>& alerts() const { return m_alerts; }
  std::size_t pendingExpectations() const { return m_script.size(); }

 private:
  struct Expectation {
    int answer;
    std::optional<std::string> message;
    std::function<void()> whileShown;
  };

  std::deque<Expectation> m_script;
  std::vector<Alert> m_alerts;
};

}  // namespace platform
