#include "atengine/at_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include "platform/testing/temp_dir.h"

namespace {

TEST(AtLogTest, WriteLogMasksPinCommandLines) {
  platform::TempDir dir;
  AtLog log;
  ASSERT_TRUE(log.open(dir.file("at_write.log")));
  log.put("AT+CPIN=\"1234\"\r");
  log.put("AT+CSQ\r");
  EXPECT_EQ(dir.read("at_write.log"), "AT+CPIN=******\rAT+CSQ\r");
}

TEST(AtLogTest, ReadLogMasksASecretSplitOverTwoChunks) {
  platform::TempDir dir;
  AtLog log;
  ASSERT_TRUE(log.open(dir.file("at_read.log")));
  log.putFramed("\n>>>stamp\n", ">>>\nAT+CPIN=\"12>>>\n");
  log.putFramed("\n>>>stamp\n", ">>>\n34\"\r\r\nOK\r\n>>>\n");
  log.putFramed("\n>>>stamp\n", ">>>\n\r\n+APWIFIW: 1,\"key\"\r\n>>>\n");
  EXPECT_EQ(dir.read("at_read.log"),
            "\n>>>stamp\n>>>\nAT+CPIN=***>>>\n"
            "\n>>>stamp\n>>>\n***\r\r\nOK\r\n>>>\n"
            "\n>>>stamp\n>>>\n\r\n+APWIFIW: *******\r\n>>>\n");
}

TEST(AtLogTest, UnframedTextIsMaskedWhole) {
  platform::TempDir dir;
  AtLog log;
  ASSERT_TRUE(log.open(dir.file("at_read.log")));
  log.putFramed("|", "AT+CPIN=1\r");
  EXPECT_EQ(dir.read("at_read.log"), "|AT+CPIN=*\r");
}

TEST(AtLogTest, ClosedLogDropsEverything) {
  AtLog log;
  log.put("AT\r");
  log.putFramed("x", "y");
  EXPECT_FALSE(log.isOpen());
}

TEST(AtLogTest, FileIsPrivateTruncatedAndNeverFollowsALink) {
  platform::TempDir dir;
  const std::string path = dir.write("at_write.log", "old contents");
  AtLog log;
  ASSERT_TRUE(log.open(path));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(dir.read("at_write.log"), "");

  platform::TempDir fresh;
  AtLog created;
  ASSERT_TRUE(created.open(fresh.file("at_write.log")));
  ASSERT_EQ(::stat(fresh.file("at_write.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const std::string target = dir.write("victim", "keep me");
  ASSERT_EQ(::symlink(target.c_str(), dir.file("link.log").c_str()), 0);
  AtLog linked;
  EXPECT_FALSE(linked.open(dir.file("link.log")));
  EXPECT_EQ(dir.read("victim"), "keep me");
}

TEST(AtLogTest, EntriesFromTwoThreadsStayWhole) {
  platform::TempDir dir;
  AtLog log;
  ASSERT_TRUE(log.open(dir.file("at_read.log")));
  auto writer = [&log](const char* chunk) {
    for (int i = 0; i < 300; ++i) log.putFramed("\n", chunk);
  };
  std::thread a(writer, ">>>\nAAAAAAAAAAAAAAAAAAAA\r\n>>>\n");
  std::thread b(writer, ">>>\nBBBBBBBBBBBBBBBBBBBB\r\n>>>\n");
  a.join();
  b.join();
  const std::string text = dir.read("at_read.log");
  const std::regex entry("(\n>>>\n(A{20}|B{20})\r\n>>>\n)*");
  EXPECT_TRUE(std::regex_match(text, entry));
  EXPECT_EQ(text.size(), 600u * 31);
}

TEST(AtLogTest, StampHasTheReadLogLayout) {
  const std::regex layout("\n>>>\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d\n");
  EXPECT_TRUE(std::regex_match(atReadLogStamp(), layout)) << atReadLogStamp();
}

}  // namespace
