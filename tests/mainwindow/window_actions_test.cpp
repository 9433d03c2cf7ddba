#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTextBrowser>
#include <QUrl>

#include "tests/mainwindow/main_window_fixture.h"

namespace {

TEST_F(MainWindowTest, MinimizeWindowMiniaturisesTheMainWindow) {
  window->minimizeWindow(nullptr);
  EXPECT_TRUE(window->MainWindow()->windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(MainWindowTest, CloseWindowWithoutBackEndDoesNothing) {
  window->closeWindow(nullptr);
  EXPECT_TRUE(window->MainWindow()->isVisible());
}

TEST_F(MainWindowTest, DroppingAFileOntoTheHelpPageDoesNothing) {
  auto* help = outlet<QTextBrowser>("helpView");
  ASSERT_NE(help, nullptr);
  const QString before = help->toHtml();
  const QUrl source = help->source();
  dataDir.write("dropped.html", "<p>dropped</p>");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(dataDir.file("dropped.html")))});
  mime.setText(QStringLiteral("dropped text"));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton,
                        Qt::NoModifier);
  QCoreApplication::sendEvent(help->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton,
                  Qt::NoModifier);
  QCoreApplication::sendEvent(help->viewport(), &drop);
  EXPECT_EQ(help->toHtml(), before);
  EXPECT_EQ(help->source(), source);
}

}  // namespace
