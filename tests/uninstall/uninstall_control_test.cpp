#include "uninstall/ui/uninstall_control.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/uninstall/fake_bundle.h"

namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "uninstall_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("LANGUAGE", "en", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Counts the button's enabled-state changes: one when the removal starts, one when it ends.
class EnabledChanges : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) ++count;
    return false;
  }
};

class UninstallControlTest : public ::testing::Test {
 protected:
  UninstallControlTest() : control(bundle.setup()) {
    control.awakeFromNib();
    control.bUninstall->installEventFilter(&changes);
  }

  // A removal still running would outlive the fake bundle: let it end first.
  ~UninstallControlTest() override {
    if (!control.bUninstall->isEnabled()) waitForEnabledChanges(changes.count + 1);
  }

  void waitForEnabledChanges(int total) {
    QElapsedTimer timer;
    timer.start();
    while (changes.count < total && timer.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }

  // Presses the button and runs the event loop until the worker's last change arrived (bounded).
  void pressAndWait() {
    const int before = changes.count;
    control.bUninstall->click();
    waitForEnabledChanges(before + 2);
    ASSERT_EQ(changes.count, before + 2);
    QCoreApplication::processEvents();
  }

  QApplication& app = application();
  FakeBundle bundle;
  UninstallControl control;
  EnabledChanges changes;
};

TEST_F(UninstallControlTest, ShowsTheLocalizedTitles) {
  EXPECT_EQ(control.mainWindow->objectName(), "mainWindow");
  EXPECT_EQ(control.mainWindow->windowTitle(), "Uninstall Linkdesk");
  EXPECT_EQ(control.bUninstall->objectName(), "bUninstall");
  EXPECT_EQ(control.bUninstall->text(), "Begin Uninstall");
  EXPECT_TRUE(control.bUninstall->isEnabled());
}

TEST_F(UninstallControlTest, PressDisablesAtOnceThenFinishes) {
  control.bUninstall->click();
  EXPECT_FALSE(control.bUninstall->isEnabled());
  EXPECT_EQ(control.bUninstall->text(), "Uninstalling...");
  waitForEnabledChanges(changes.count + 1);
  EXPECT_EQ(control.bUninstall->text(), "Finished");
  EXPECT_TRUE(control.bUninstall->isEnabled());
  EXPECT_EQ(bundle.args("HelpTool"), "-u\n");
}

TEST_F(UninstallControlTest, ReturnKeyPressesTheButton) {
  control.mainWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(control.mainWindow));
  control.mainWindow->activateWindow();
  QTest::keyClick(control.mainWindow, Qt::Key_Return);
  EXPECT_FALSE(control.bUninstall->isEnabled());
  waitForEnabledChanges(changes.count + 1);
  EXPECT_EQ(control.bUninstall->text(), "Finished");
}

TEST_F(UninstallControlTest, ToolFailureOffersARetry) {
  bundle.setToolBody("echo \"cricket<$$>bat\"\necho 'FailUrE 5'\n");
  pressAndWait();
  EXPECT_EQ(control.bUninstall->text(), "Begin Uninstall");
  EXPECT_TRUE(control.bUninstall->isEnabled());

  bundle.setToolBody("echo oK\n");
  pressAndWait();
  EXPECT_EQ(control.bUninstall->text(), "Finished");
}

TEST_F(UninstallControlTest, CancelledPasswordDialogOffersARetry) {
  bundle.setPkcheckStatus(3);
  pressAndWait();
  EXPECT_EQ(control.bUninstall->text(), "Begin Uninstall");
  EXPECT_TRUE(control.bUninstall->isEnabled());
  EXPECT_FALSE(exists(bundle.log("Uninstall_Up.args")));
}

TEST_F(UninstallControlTest, FinishedButtonQuitsWithoutAnotherRemoval) {
  pressAndWait();
  ASSERT_EQ(control.bUninstall->text(), "Finished");
  std::filesystem::remove(bundle.log("HelpTool.args"));
  bool quit = false;
  const auto connection =
      QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { quit = true; });
  QTimer press;
  press.setSingleShot(true);
  QObject::connect(&press, &QTimer::timeout, [&] { control.bUninstall->click(); });
  press.start(0);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(20000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  QObject::disconnect(connection);
  EXPECT_TRUE(quit);
  EXPECT_FALSE(exists(bundle.log("HelpTool.args")));
}

}  // namespace

namespace {

// Opens the FIFO's write end once its reader is there, polling for at most 20 s.
int openFifoWriter(const std::string& path) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 20000) {
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno != ENXIO) return fd;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return -1;
}

TEST(UninstallControlLifetime, WorkerOutlivesTheController) {
  QApplication& app = application();
  FakeBundle bundle;
  const std::string gate = bundle.log("gate");
  ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
  // The tool's verdict comes through the FIFO, after the controller is gone.
  bundle.setToolBody("cat '" + gate + "'\ntouch '" + bundle.log("tool.ended") + "'\n");
  auto control = std::make_unique<UninstallControl>(bundle.setup());
  control->awakeFromNib();
  control->bUninstall->click();
  control.reset();

  const int fd = openFifoWriter(gate);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "oK\n", 3), 3);
  close(fd);
  QElapsedTimer timer;
  timer.start();
  while (!exists(bundle.log("tool.ended")) && timer.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  ASSERT_TRUE(exists(bundle.log("tool.ended")));
  // The worker's last post follows the tool's end; it must be dropped, not delivered.
  timer.restart();
  while (timer.elapsed() < 200) app.processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace
