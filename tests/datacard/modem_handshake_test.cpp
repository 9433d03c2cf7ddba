// The handshake worker and the reader thread against the simulated modem, on virtual time.
#include "datacard/modem_handshake.h"

#include <gtest/gtest.h>

#include <chrono>

#include "atengine/readThread.h"
#include "platform/log.h"
#include "platform/serial/serial_port.h"
#include "platform/testing/threaded_test_loop.h"
#include "tests/simmodem/line_events.h"
#include "tests/simmodem/sim_modem.h"

namespace {

using namespace std::chrono_literals;

class Caller : public HandshakeCaller {
 public:
  void _device_add(std::uint64_t attempt) override { attempts.push_back(attempt); }
  void handshakeDraining(std::uint64_t attempt) override { draining.push_back(attempt); }
  std::vector<std::uint64_t> attempts;
  std::vector<std::uint64_t> draining;
};

class HandshakeTest : public ::testing::Test {
 protected:
  HandshakeTest() { platform::RunLoop::setCurrent(&m_loop); }
  ~HandshakeTest() override {
    m_handshake.reset();
    platform::RunLoop::setCurrent(nullptr);
  }
  std::shared_ptr<platform::SerialPort> open() {
    auto port = platform::SerialPort::open(m_modem.portPath(), "", nullptr);
    EXPECT_TRUE(port.isOk()) << port.status().message();
    return port.isOk() ? port.value() : nullptr;
  }
  bool pumpUntil(const std::function<bool()>& pred) { return m_loop.waitUntil(pred); }
  // Lets the worker through its next wait, once it has begun it.
  void passReplyWait() {
    ASSERT_TRUE(pumpUntil([&] { return m_loop.sleepsBegun() > m_passed; }));
    ++m_passed;
    m_loop.advance(ModemHandshake::kReplyWaitMs);
  }
  std::uint64_t m_passed = 0;

  platform::ThreadedTestLoop m_loop;
  simmodem::SimModem m_modem;
  Caller m_caller;
  std::unique_ptr<ModemHandshake> m_handshake = std::make_unique<ModemHandshake>();
};

TEST_F(HandshakeTest, AnyReplyPassesAfterTheWait) {
  for (const char* reply : {"\r\nOK\r\n", "\r\nERROR\r\n"}) {
    SCOPED_TRACE(reply);
    m_caller.attempts.clear();
    m_modem.onReply("AT", reply);
    auto port = open();
    m_handshake->handshakeDevice_caller(port, 7, &m_caller);
    passReplyWait();
    ASSERT_TRUE(pumpUntil([&] { return !m_caller.attempts.empty(); }));
    EXPECT_EQ(m_caller.attempts, std::vector<std::uint64_t>{7});
    port->close(nullptr);
  }
}

TEST_F(HandshakeTest, FloodIsProbedAgain) {
  const std::string flood(1100, 'x');
  const std::string okReply = "\r\nOK\r\n";
  int probes = 0;
  m_modem.on("AT", [&](simmodem::SimModem&, const std::string&) {
    return simmodem::Reply{++probes == 1 ? flood : okReply, nullptr};
  });
  auto port = open();
  m_handshake->handshakeDevice_caller(port, 1, &m_caller);
  // Each read must find the whole reply on the line, or its size would depend on timing.
  ASSERT_TRUE(m_modem.waitForSent(flood.size(), 10s));
  passReplyWait();  // a full buffer of the flood: probed again
  ASSERT_TRUE(m_modem.waitForSent(flood.size() + okReply.size(), 10s));
  passReplyWait();  // the flood's rest and the OK: short, so the check passes
  ASSERT_TRUE(pumpUntil([&] { return !m_caller.attempts.empty(); }));
  EXPECT_EQ(m_modem.received().size(), 2u);
  EXPECT_EQ(m_caller.attempts, std::vector<std::uint64_t>{1});
}

// Notices a modem sent before the port was opened answer nothing: they are gone at open.
TEST_F(HandshakeTest, NoticesWaitingAtOpenAreFlushed) {
  const std::string waiting = simmodem::notice("+CREG: 2") + simmodem::notice("+ZPASR: \"GSM\"");
  m_modem.inject(waiting);
  ASSERT_TRUE(m_modem.waitForSent(waiting.size(), 10s));
  auto port = open();
  std::uint8_t buffer[64];
  EXPECT_EQ(port->read(buffer, 0, -1).status, platform::SerialPort::ReadStatus::kTimeout);
}

// A modem that keeps talking fills every read; its notices are read past, and the probe is
// repeated until its own answer comes, rather than the full reads counting as a flood for good.
TEST_F(HandshakeTest, TalkingModemIsReadPastUntilItsAnswer) {
  std::string talk;
  for (const std::string& line : simmodem::registrationNotices()) talk += simmodem::notice(line);
  while (talk.size() < 1500) talk += talk;
  int probes = 0;
  m_modem.on("AT", [&](simmodem::SimModem&, const std::string&) {
    return simmodem::Reply{++probes == 1 ? talk : talk + simmodem::ok(), nullptr};
  });
  auto port = open();
  m_handshake->handshakeDevice_caller(port, 4, &m_caller);
  ASSERT_TRUE(m_modem.waitForSent(talk.size(), 10s));
  passReplyWait();  // a full read of notices and no answer: read past, probed again
  ASSERT_TRUE(m_modem.waitForSent(2 * talk.size() + simmodem::ok().size(), 10s));
  passReplyWait();  // the answer among the notices
  ASSERT_TRUE(pumpUntil([&] { return !m_caller.attempts.empty(); }));
  EXPECT_EQ(probes, 2);
  EXPECT_EQ(m_caller.attempts, std::vector<std::uint64_t>{4});
  EXPECT_FALSE(m_caller.draining.empty());
}

// Notices already waiting and more arriving at 400 bytes a second: the modem is taken.
TEST_F(HandshakeTest, ModemInANoticeStormIsTaken) {
  simmodem::NoticeStorm storm(m_modem, simmodem::registrationNotices(), 400);
  ASSERT_TRUE(m_modem.waitForSent(200, 10s));
  auto port = open();
  m_handshake->handshakeDevice_caller(port, 2, &m_caller);
  for (int round = 0; round < 10 && m_caller.attempts.empty(); ++round) {
    passReplyWait();
    pumpUntil([&] { return !m_caller.attempts.empty() || m_loop.sleepsBegun() > m_passed; });
  }
  EXPECT_EQ(m_caller.attempts, std::vector<std::uint64_t>{2});
}

TEST_F(HandshakeTest, PortClosedUnderTheWaitEndsTheAttempt) {
  platform::LogCapture log;
  m_modem.setSilent(true);
  auto port = open();
  m_handshake->handshakeDevice_caller(port, 1, &m_caller);
  passReplyWait();
  port->close(nullptr);
  ASSERT_TRUE(pumpUntil([&] { return log.contains("read handshake reply failed!"); }));
  EXPECT_TRUE(m_caller.attempts.empty());
}

class Chunks : public SerialChunkReceiver {
 public:
  void On_Recieve_SIO(const std::vector<std::uint8_t>& chunk) override {
    text.append(chunk.begin(), chunk.end());
    ++count;
  }
  void lineLost(const std::shared_ptr<platform::SerialPort>& port) override {
    lost.push_back(port);
  }
  std::string text;
  int count = 0;
  std::vector<std::shared_ptr<platform::SerialPort>> lost;
};

TEST_F(HandshakeTest, ReaderHandsOnChunksAndStopsWhenTheLineHangsUp) {
  platform::LogCapture log;
  Chunks chunks;
  readThread reader;
  reader.setDelegate(&chunks);
  reader.readSerialDataInBackground();
  auto port = open();
  reader.setFileDescriptor(port);
  m_modem.inject("\r\n+CMTI: \"SM\",1\r\n");
  ASSERT_TRUE(pumpUntil([&] { return chunks.text == "\r\n+CMTI: \"SM\",1\r\n"; }));
  m_modem.hangUp();
  // The loss is the reader's last word on the port: once it has been handed on, nothing more
  // comes from that port.
  ASSERT_TRUE(pumpUntil([&] { return !chunks.lost.empty(); }));
  const int before = chunks.count;
  m_loop.runPending();
  EXPECT_EQ(chunks.count, before);
  int gone = 0;
  for (const std::string& line : log.lines()) {
    gone += line.find("port gone, reading stopped") != std::string::npos;
  }
  EXPECT_EQ(gone, 1);
  // The loss is reported once, with the port that was lost.
  ASSERT_EQ(chunks.lost.size(), 1u);
  EXPECT_EQ(chunks.lost[0], port);
}

}  // namespace
