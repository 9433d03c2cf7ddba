#include "platform/qt/qt_alert_presenter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/manual_run_loop.h"
#include "platform/testing/qt_test_app.h"

namespace platform {
namespace {

// Clicks the button labelled label on the modal message box once it is up, noting whether the
// run loop was modal at that moment.
void clickWhenShown(const QString& label, bool* modalSeen, RunLoop* loop) {
  QTimer::singleShot(10, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      clickWhenShown(label, modalSeen, loop);
      return;
    }
    *modalSeen = loop->inModal();
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == label) button->click();
    }
  });
}

TEST(QtAlertPresenterTest, ReturnsTheIndexOfTheChosenButtonInsideAModalScope) {
  ensureQtApplication();
  ManualRunLoop loop;
  RunLoop::setCurrent(&loop);
  QtAlertPresenter presenter;
  bool modalSeen = false;
  clickWhenShown("Cancel", &modalSeen, &loop);
  EXPECT_EQ(presenter.run("Title", "Close the software?", {"OK", "Cancel"}), 1);
  EXPECT_TRUE(modalSeen);
  EXPECT_FALSE(loop.inModal());

  clickWhenShown("OK", &modalSeen, &loop);
  EXPECT_EQ(presenter.run("Title", "<b>plain</b>", {"OK", "Cancel"}), 0);
  RunLoop::setCurrent(nullptr);
}

}  // namespace
}  // namespace platform
