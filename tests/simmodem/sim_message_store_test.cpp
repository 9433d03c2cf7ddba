// The simulated modem's message stores, seen from the program's side of the pseudo-terminal.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/simmodem/line_exchange.h"
#include "tests/simmodem/message_pdus.h"
#include "tests/simmodem/message_rules.h"
#include "tests/simmodem/sim_modem.h"

namespace {

class SimMessageStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(exchange.ok()); }

  simmodem::SimModem m_modem;
  simmodem::LineExchange exchange{m_modem};
};

TEST_F(SimMessageStoreTest, ListsReadsAndDeletesTheStoreSelected) {
  const std::string pdu = simmodem::deliverPdu({.text = "hi"});
  simmodem::storeMessage(m_modem, "SM", 0, pdu, 3);
  EXPECT_EQ(exchange("AT+CPMS=\"SM\",\"SM\"\r"), "\r\n+CPMS: 1,30,1,30,1,30\r\n\r\nOK\r\n");
  EXPECT_EQ(exchange("AT+CPMS?\r"), "\r\n+CPMS: \"SM\",1,30,\"SM\",1,30,\"SM\",1,30\r\n\r\nOK\r\n");
  const std::string length = std::to_string(simmodem::tpduOctets(pdu));
  EXPECT_EQ(exchange("AT+CMGL=4\r"), "\r\n+CMGL: 3,0,," + length + "\r\n" + pdu + "\r\n\r\nOK\r\n");
  EXPECT_EQ(exchange("AT+CMGR=3\r"), "\r\n+CMGR: 1,," + length + "\r\n" + pdu + "\r\n\r\nOK\r\n");
  EXPECT_EQ(exchange("AT+CMGR=4\r"), "\r\n+CMS ERROR: 321\r\n");
  EXPECT_EQ(exchange("AT+CMGD=3\r"), "\r\nOK\r\n");
  EXPECT_TRUE(simmodem::storedIndexes(m_modem, "SM").empty());
  EXPECT_EQ(exchange("AT+CPMS=\"XX\",\"SM\"\r"), "\r\n+CMS ERROR: 302\r\n");
}

TEST_F(SimMessageStoreTest, WritesAreCheckedAgainstTheirLengthAndTheStoreSize) {
  m_modem.setState("msg.SM.cap", "1");
  const std::string pdu = simmodem::deliverPdu({});
  const std::string length = std::to_string(simmodem::tpduOctets(pdu));
  EXPECT_EQ(exchange("AT+CMGW=" + std::to_string(simmodem::tpduOctets(pdu) + 1) + ",1\r"),
            "\r\n> ");
  EXPECT_EQ(exchange(pdu + "\x1a"), "\r\n+CMS ERROR: 304\r\n");
  EXPECT_EQ(exchange("AT+CMGW=" + length + ",1\r"), "\r\n> ");
  EXPECT_EQ(exchange(pdu + "\x1a"), "\r\n+CMGW: 1\r\n\r\nOK\r\n");
  EXPECT_EQ(exchange("AT+CMGW=" + length + ",1\r"), "\r\n> ");
  EXPECT_EQ(exchange(pdu + "\x1a"), "\r\n+CMS ERROR: 322\r\n");
}

TEST_F(SimMessageStoreTest, SendAskingForAReportGetsOneInTheReportStore) {
  // SMS-SUBMIT to +4915112345678 with TP-SRR, "hi" in 7-bit.
  const std::string submit = "0031000D91945111325476F80000A702E834";
  EXPECT_EQ(exchange("AT+CMGS=17\r"), "\r\n> ");
  EXPECT_EQ(exchange(submit + "\x1a"), "\r\n+CMGS: 0\r\n\r\nOK\r\n\r\n+CDSI: \"SR\",1\r\n");
  ASSERT_EQ(simmodem::storedIndexes(m_modem, "SR"), std::vector<int>{1});
  EXPECT_EQ(exchange("AT+CPMS=\"SR\",\"SM\"\r"), "\r\n+CPMS: 1,20,0,30,0,30\r\n\r\nOK\r\n");
  const std::string report = simmodem::statusReportPdu("+4915112345678", 0, 0);
  EXPECT_NE(exchange("AT+CMGR=1\r").find(report), std::string::npos);
}

TEST_F(SimMessageStoreTest, NewAndFlashMessagesAreAnnounced) {
  const std::string pdu = simmodem::deliverPdu({});
  EXPECT_EQ(simmodem::deliverMessage(m_modem, "SM", pdu), 1);
  EXPECT_EQ(exchange(""), "\r\n+CMTI: \"SM\",1\r\n");
  simmodem::deliverFlash(m_modem, "0400");
  EXPECT_EQ(exchange(""), "\r\n+ZCLAS: 2,0400\r\n");
}

}  // namespace
