#include "platform/qt/qt_run_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/qt_test_app.h"

namespace platform {
namespace {

class QtRunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { ensureQtApplication(); }
};

TEST_F(QtRunLoopTest, TaskPostedFromAWorkerRunsOnTheMainThread) {
  QtRunLoop loop;
  std::atomic<bool> ran{false};
  std::thread::id ranOn;
  std::thread worker([&] {
    loop.post([&] {
      ranOn = std::this_thread::get_id();
      ran = true;
    });
  });
  worker.join();
  ASSERT_TRUE(processEventsUntil([&] { return ran.load(); }));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(QtRunLoopTest, DefaultTimersWaitWhileModalAndFireOnceAfter) {
  QtRunLoop loop;
  std::vector<std::string> fired;
  int repeats = 0;
  loop.enterModal();
  loop.addTimer(0, false, [&] { fired.push_back("default"); });
  const TimerId repeating = loop.addTimer(1, true, [&] { ++repeats; });
  loop.addTimer(
      0, false, [&] { fired.push_back("common"); }, TimerMode::kCommon);
  loop.post([&] { fired.push_back("posted"); });
  ASSERT_TRUE(processEventsUntil([&] { return fired.size() == 2; }));
  processEventsUntil([] { return false; }, std::chrono::milliseconds(30));
  // Qt does not order posted calls against due timers; only the held timer's absence matters.
  EXPECT_THAT(fired, ::testing::UnorderedElementsAre("common", "posted"));
  EXPECT_EQ(repeats, 0);

  loop.leaveModal();
  ASSERT_TRUE(processEventsUntil([&] { return fired.size() == 3 && repeats >= 1; }));
  EXPECT_EQ(fired.back(), "default");
  loop.cancelTimer(repeating);
}

TEST_F(QtRunLoopTest, TimerCancelledFromInsideAnotherNeverFires) {
  QtRunLoop loop;
  bool secondFired = false;
  bool firstFired = false;
  TimerId second = kNoTimer;
  loop.addTimer(0, false, [&] {
    loop.cancelTimer(second);
    firstFired = true;
  });
  second = loop.addTimer(5, false, [&] { secondFired = true; });
  ASSERT_TRUE(processEventsUntil([&] { return firstFired; }));
  processEventsUntil([] { return false; }, std::chrono::milliseconds(30));
  EXPECT_FALSE(secondFired);
}

TEST_F(QtRunLoopTest, RepeatingTimerCancelsItself) {
  QtRunLoop loop;
  int count = 0;
  TimerId id = kNoTimer;
  id = loop.addTimer(1, true, [&] {
    if (++count == 3) loop.cancelTimer(id);
  });
  processEventsUntil([&] { return count >= 3; });
  processEventsUntil([] { return false; }, std::chrono::milliseconds(20));
  EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace platform
