#include "platform/testing/scripted_alert_presenter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScriptedAlertPresenterTest, AnswersFromTheScriptAndRecordsEachAlert) {
  ScriptedAlertPresenter alerts;
  alerts.expectAlert(1, "Close the software?");
  alerts.expectAlert(0);
  EXPECT_EQ(AlertPresenter::current().run("Linkdesk", "Close the software?", {"OK", "Cancel"}), 1);
  EXPECT_EQ(AlertPresenter::current().run("Linkdesk", "PIN Error", {"OK"}), 0);
  ASSERT_EQ(alerts.alerts().size(), 2u);
  EXPECT_EQ(alerts.alerts()[1].message, "PIN Error");
  EXPECT_EQ(alerts.alerts()[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
}

TEST(ScriptedAlertPresenterTest, UnexpectedAlertFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedAlertPresenter alerts;
        EXPECT_EQ(alerts.run("t", "surprise", {"OK"}), 0);
      },
      "unexpected alert");
}

TEST(ScriptedAlertPresenterTest, WrongMessageAndMissingAlertFail) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedAlertPresenter alerts;
        alerts.expectAlert(0, "expected text");
        alerts.run("t", "other text", {"OK"});
      },
      "expected text");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedAlertPresenter alerts;
        alerts.expectAlert(0, "never shown");
      },
      "never shown");
}

}  // namespace
}  // namespace platform
