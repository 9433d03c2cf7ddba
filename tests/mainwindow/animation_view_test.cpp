#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <vector>

#include "mainwindow/animationView.h"
#include "platform/log.h"
#include "platform/manual_run_loop.h"
#include "platform/testing/qt_test_app.h"

namespace {

class AnimationViewTest : public ::testing::Test {
 protected:
  AnimationViewTest() {
    platform::RunLoop::setCurrent(&m_loop);
    m_view.awakeFromNib();
    m_view.setInboxAction([this] { ++m_inboxOpened; });
  }
  ~AnimationViewTest() override {
    m_view.stopAnimation();
    platform::RunLoop::setCurrent(nullptr);
  }

  // The frame names shown at each of count half-second steps.
  std::vector<QString> framesOver(int count) {
    std::vector<QString> shown;
    for (int i = 0; i < count; ++i) {
      m_loop.advance(500);
      shown.push_back(m_view.currentFrameName());
    }
    return shown;
  }

  struct QtFirst {
    QtFirst() { platform::ensureQtApplication(); }
  } m_qt;
  platform::ManualRunLoop m_loop;
  animationView m_view;
  int m_inboxOpened = 0;
};

TEST_F(AnimationViewTest, FramesCycleEveryHalfSecondFromTheFirst) {
  m_view.setImagePath(QStringLiteral("NewSms_1"));
  m_view.startAnimation();
  EXPECT_TRUE(m_view.isVisible());
  m_loop.advance(499);
  EXPECT_EQ(m_view.index(), 3) << "no step before half a second";
  m_loop.advance(1);
  EXPECT_EQ(m_view.currentFrameName(), QStringLiteral("NewSms_1.png"));
  EXPECT_EQ(framesOver(5), (std::vector<QString>{"NewSms_2.png", "NewSms_3.png", "NewSms_4.png",
                                                 "NewSms_1.png", "NewSms_2.png"}));
}

TEST_F(AnimationViewTest, StepsLogTheirMarkAndIndex) {
  platform::LogCapture log;
  m_view.setImagePath(QStringLiteral("NewSms_1"));
  m_view.startAnimation();
  m_loop.advance(500);
  EXPECT_TRUE(log.contains(", index : 0")) << "first step shows frame 1";
  EXPECT_TRUE(log.contains("mark : "));
}

TEST_F(AnimationViewTest, ImagePathChangesRebuildTheFrames) {
  m_view.setImagePath(QStringLiteral("NewSms_1"));
  m_view.startAnimation();
  m_loop.advance(500);
  m_view.setImagePath(QString());
  EXPECT_EQ(m_view.currentFrameName(), QStringLiteral("NewSms_1.png"))
      << "an empty name keeps the frames";
  m_view.setImagePath(QStringLiteral("Mail_1"));
  m_loop.advance(500);
  EXPECT_EQ(m_view.currentFrameName(), QStringLiteral("Mail_2.png"))
      << "the next step shows the new frames";
}

TEST_F(AnimationViewTest, StopHidesAndHaltsTheFrames) {
  m_view.setImagePath(QStringLiteral("NewSms_1"));
  m_view.startAnimation();
  m_loop.advance(1000);
  m_view.stopAnimation();
  EXPECT_FALSE(m_view.isVisible());
  const int index = m_view.index();
  m_loop.advance(5000);
  EXPECT_EQ(m_view.index(), index);
  EXPECT_FALSE(m_view.animation()->isAnimating());
}

TEST_F(AnimationViewTest, ClickHidesTheIndicatorAndOpensTheInbox) {
  m_view.setImagePath(QStringLiteral("NewSms_1"));
  m_view.startAnimation();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&m_view, &press);
  EXPECT_FALSE(m_view.isVisible());
  EXPECT_EQ(m_inboxOpened, 1);
  const int index = m_view.index();
  m_loop.advance(2000);
  EXPECT_EQ(m_view.index(), index);
}

TEST_F(AnimationViewTest, AnimationHasTwentyMarksAtTwentieths) {
  const std::vector<float>& marks = m_view.animation()->progressMarks();
  ASSERT_EQ(marks.size(), 20u);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    EXPECT_FLOAT_EQ(marks[i], static_cast<float>(i + 1) * 0.05f);
  }
}

}  // namespace
