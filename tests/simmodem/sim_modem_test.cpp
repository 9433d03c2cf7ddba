// The simulated modem's own behaviours, seen from the program's side of the pseudo-terminal.
#include "tests/simmodem/sim_modem.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>

#include "platform/serial/serial_port.h"
#include "tests/simmodem/line_exchange.h"
#include "tests/simmodem/refusing_rules.h"

namespace {

using namespace std::chrono_literals;

class SimModemTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(exchange.ok()); }

  simmodem::SimModem m_modem;
  simmodem::LineExchange exchange{m_modem};
};

TEST_F(SimModemTest, AnswersFramedLikeARealModem) {
  EXPECT_EQ(exchange("AT+CSQ\r"), "\r\n+CSQ: 20,99\r\n\r\nOK\r\n");
  EXPECT_EQ(exchange("AT+NOSUCH\r"), "\r\nERROR\r\n");
  m_modem.setEcho(true);
  EXPECT_EQ(exchange("AT\r"), "AT\r\r\nOK\r\n");
}

TEST_F(SimModemTest, PromptTakesThePduUpToCtrlZ) {
  EXPECT_EQ(exchange("AT+CMGS=2\r"), "\r\n> ");
  EXPECT_EQ(exchange("0011AB\x1a"), "\r\n+CMGS: 0\r\n\r\nOK\r\n");
  const auto lines = m_modem.received();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "0011AB");
}

TEST_F(SimModemTest, InjectedErrorsSilenceChunksAndNotices) {
  m_modem.failNext(1, simmodem::cmeError("SIM not inserted"));
  EXPECT_EQ(exchange("AT+CSQ\r"), "\r\n+CME ERROR: SIM not inserted\r\n");
  EXPECT_EQ(m_modem.injectedErrors(), 1);
  m_modem.setSilent(true);
  EXPECT_EQ(exchange("AT\r"), "");
  m_modem.setSilent(false);
  m_modem.setChunking({3}, 1ms);
  EXPECT_EQ(exchange("AT\r"), "\r\nOK\r\n");
  m_modem.inject(simmodem::notice("+CMTI: \"SM\",2"));
  EXPECT_EQ(exchange(""), "\r\n+CMTI: \"SM\",2\r\n");
}

TEST_F(SimModemTest, RefusedCommandsAnswerErrorAndNameTheirRefusal) {
  ASSERT_TRUE(simmodem::refuseCommands(m_modem, "+CSQ,+CRSM=:cme"));
  EXPECT_EQ(exchange("AT+CSQ\r"), "\r\nERROR\r\n");
  EXPECT_EQ(exchange("AT+CRSM=176,28486,0,0,17\r"), "\r\n+CME ERROR: 4\r\n");
  EXPECT_EQ(m_modem.ruleName("AT+CSQ"), "refused +CSQ");
  EXPECT_EQ(m_modem.ruleName("AT+CPIN?"), "datacard AT+CPIN?");
  EXPECT_EQ(m_modem.ruleName("AT+CPIN=\"1234\""), "datacard AT+CPIN=*");
  EXPECT_FALSE(simmodem::refuseCommands(m_modem, "+CSQ,,+CNUM"));
}

TEST_F(SimModemTest, LinesWithoutARuleAreReported) {
  std::vector<std::string> reported;
  m_modem.onUnanswered([&](const std::string& line) { reported.push_back(line); });
  EXPECT_EQ(m_modem.ruleName("AT+NOSUCH"), "");
  EXPECT_EQ(exchange("AT+NOSUCH\r"), "\r\nERROR\r\n");
  EXPECT_EQ(m_modem.unanswered(), std::vector<std::string>{"AT+NOSUCH"});
  EXPECT_EQ(reported, std::vector<std::string>{"AT+NOSUCH"});
}

TEST_F(SimModemTest, NetworkSearchAnswersItsListAfterItsDelay) {
  m_modem.setState("copsDelayMs", "300");
  m_modem.setState("copsList", "(2,\"A\",\"A\",\"00101\",2)");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(exchange("AT+COPS=?\r"), "\r\n+COPS: (2,\"A\",\"A\",\"00101\",2)\r\n\r\nOK\r\n");
  // The modem's wait counts whole milliseconds from when the line came in.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 290ms);
}

TEST_F(SimModemTest, HangUpEndsTheLine) {
  m_modem.hangUp();
  std::array<std::uint8_t, 16> buffer{};
  const auto outcome = exchange.port().read(buffer, 500, -1);
  EXPECT_TRUE(outcome.status == platform::SerialPort::ReadStatus::kError ||
              (outcome.status == platform::SerialPort::ReadStatus::kData && outcome.length == 0));
}

}  // namespace
