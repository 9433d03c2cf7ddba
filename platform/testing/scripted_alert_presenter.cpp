#include "platform/testing/scripted_alert_presenter.h"

#include <gtest/gtest.h>

namespace platform {

ScriptedAlertPresenter::ScriptedAlertPresenter() { AlertPresenter::setCurrent(this); }

ScriptedAlertPresenter::~ScriptedAlertPresenter() {
  for (const Expectation& e : m_script) {
    ADD_FAILURE() << "a scripted alert was never shown"
                  << (e.message ? ": \"" + *e.message + "\"" : std::string());
  }
  AlertPresenter::setCurrent(nullptr);
}

void ScriptedAlertPresenter::expectAlert(int answer, std::optional<std::string> message,
                                         std::function<void()> whileShown) {
  m_script.push_back(Expectation{answer, std::move(message), std::move(whileShown)});
}

int ScriptedAlertPresenter::run(const std::string& title, const std::string& message,
                                const std::vector<std::string>& buttons) {
  m_alerts.push_back(Alert{title, message, buttons});
  if (m_script.empty()) {
    ADD_FAILURE() << "unexpected alert: title \"" << title << "\", message \"" << message << "\"";
    return 0;
  }
  const Expectation next = m_script.front();
  m_script.pop_front();
  if (next.message) {
    EXPECT_EQ(message, *next.message) << "alert titled \"" << title << "\"";
  }
  EXPECT_LT(next.answer, static_cast<int>(buttons.size())) << "scripted answer has no button";
  if (next.whileShown) next.whileShown();
  return next.answer;
}

}  // namespace platform
