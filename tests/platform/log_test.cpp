#include "platform/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

TEST(LogTest, FormatsAndMasksSecrets) {
  LogCapture capture;
  logLine("[%s] sent %s", "SendAtCmd", "AT+CPIN=\"1234\"");
  logText("plain line");
  EXPECT_EQ(capture.lines(),
            (std::vector<std::string>{"[SendAtCmd] sent AT+CPIN=******", "plain line"}));
}

TEST(LogTest, LongLinesAreFormattedWhole) {
  LogCapture capture;
  const std::string chunk(2000, 'x');
  logLine("%s|%d", chunk.c_str(), 7);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0], chunk + "|7");
}

TEST(LogTest, LinesFromTwoThreadsStayWhole) {
  LogCapture capture;
  auto writer = [](char c) {
    for (int i = 0; i < 200; ++i) logText(std::string(64, c));
  };
  std::thread a(writer, 'a');
  std::thread b(writer, 'b');
  a.join();
  b.join();
  const auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 400u);
  for (const std::string& line : lines) {
    EXPECT_TRUE(line == std::string(64, 'a') || line == std::string(64, 'b'));
  }
}

}  // namespace
}  // namespace platform
