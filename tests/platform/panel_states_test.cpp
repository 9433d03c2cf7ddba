#include "platform/qt/panel_states.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/testing/qt_test_app.h"

namespace {

class PanelStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ensureQtApplication();
    m_window = std::make_unique<QMainWindow>();
    QToolBar* bar = m_window->addToolBar("tools");
    m_withTarget = bar->addAction("Connect");
    m_withoutTarget = bar->addAction("Messages");
    m_withoutTarget->setEnabled(false);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    m_enabled = new QPushButton("Go");
    m_disabled = new QPushButton("Off");
    m_disabled->setEnabled(false);
    m_hidden = new QLineEdit;
    auto* scroll = new QScrollArea;
    auto* inner = new QWidget;
    inner->setFixedSize(200, 2000);
    m_outOfSight = new QPushButton("Far", inner);
    m_outOfSight->move(0, 1900);
    scroll->setWidget(inner);
    scroll->setFixedHeight(80);
    for (QWidget* w : {static_cast<QWidget*>(m_enabled), static_cast<QWidget*>(m_disabled),
                       static_cast<QWidget*>(m_hidden), static_cast<QWidget*>(scroll)}) {
      layout->addWidget(w);
    }
    m_window->setCentralWidget(central);
    m_window->resize(400, 400);
    m_window->show();
    m_hidden->hide();
    platform::processEventsUntil([&] { return m_window->isVisible(); });
    m_states.setMainWindow(m_window.get());
  }

  platform::PanelStates m_states;
  std::unique_ptr<QMainWindow> m_window;
  QAction* m_withTarget = nullptr;
  QAction* m_withoutTarget = nullptr;
  QPushButton* m_enabled = nullptr;
  QPushButton* m_disabled = nullptr;
  QLineEdit* m_hidden = nullptr;
  QPushButton* m_outOfSight = nullptr;
};

TEST_F(PanelStatesTest, SaveLocksAndRestorePutsBackOnlyWhatItTook) {
  m_states.savePanelStates();
  EXPECT_FALSE(m_withTarget->isEnabled());
  EXPECT_FALSE(m_enabled->isEnabled());
  EXPECT_TRUE(m_outOfSight->isEnabled());  // scrolled out of sight: not touched
  m_states.restorePanelStates();
  EXPECT_TRUE(m_withTarget->isEnabled());
  EXPECT_FALSE(m_withoutTarget->isEnabled());
  EXPECT_TRUE(m_enabled->isEnabled());
  EXPECT_FALSE(m_disabled->isEnabled());
  EXPECT_TRUE(m_hidden->isEnabled());
  EXPECT_TRUE(m_states.empty());
}

TEST_F(PanelStatesTest, TwoSavesThenOneRestore) {
  m_states.savePanelStates();
  auto* late = new QPushButton("Late", m_window->centralWidget());
  late->show();
  platform::processEventsUntil([&] { return late->isVisible(); });
  m_states.savePanelStates();
  EXPECT_FALSE(late->isEnabled());
  m_states.restorePanelStates();
  EXPECT_TRUE(m_withTarget->isEnabled());
  EXPECT_TRUE(m_enabled->isEnabled());
  EXPECT_TRUE(late->isEnabled());
  m_states.restorePanelStates();  // a second restore does nothing
  EXPECT_TRUE(m_withTarget->isEnabled());
}

TEST(PanelStatesNoWindow, NothingRecordedWithoutAMainWindow) {
  platform::ensureQtApplication();
  platform::PanelStates states;
  states.savePanelStates();
  EXPECT_TRUE(states.empty());
  states.restorePanelStates();
}

}  // namespace
