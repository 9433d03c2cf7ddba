#include "mainwindow/status_tables.h"

#include <gtest/gtest.h>

namespace {

using namespace statustables;

TEST(StatusTables, RssiImageBoundaries) {
  const struct {
    int rssi;
    const char* image;
  } cases[] = {{-1, "rssi1"}, {0, "rssi1"},  {2, "rssi1"},  {3, "rssi2"},  {6, "rssi2"},
               {7, "rssi3"},  {9, "rssi3"},  {10, "rssi4"}, {12, "rssi4"}, {13, "rssi5"},
               {15, "rssi5"}, {16, "rssi6"}, {31, "rssi6"}, {32, "rssi1"}, {99, "rssi1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rssi);
    EXPECT_STREQ(rssiImageName(c.rssi), c.image);
  }
}

TEST(StatusTables, ZrssiValueAndImageBoundaries) {
  EXPECT_EQ(zrssiValue(60, 1000, 0), 60);
  EXPECT_EQ(zrssiValue(0, 5, 220), 110);
  EXPECT_EQ(zrssiValue(0, 5, -219), -109);  // halved toward zero
  const struct {
    int value;
    const char* image;
  } cases[] = {{109, "rssi1"}, {108, "rssi2"}, {103, "rssi2"}, {102, "rssi3"},
               {97, "rssi3"},  {96, "rssi4"},  {91, "rssi4"},  {90, "rssi5"},
               {85, "rssi5"},  {84, "rssi6"},  {-5, "rssi6"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_STREQ(zrssiImageName(c.value), c.image);
  }
}

TEST(StatusTables, BatteryImageBoundaries) {
  const struct {
    int mean;
    const char* image;
  } cases[] = {{0, "Battery_0"},   {1, "Battery_1"},   {175, "Battery_1"}, {-3, "Battery_1"},
               {176, "Battery_2"}, {183, "Battery_2"}, {184, "Battery_3"}, {195, "Battery_3"},
               {196, "Battery_4"}, {900, "Battery_4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mean);
    EXPECT_STREQ(batteryImageName(c.mean), c.image);
  }
}

TEST(StatusTables, SignalLevel) {
  EXPECT_EQ(signalLevelDbm(31, true), -51);
  EXPECT_EQ(signalLevelDbm(3, true), -107);
  EXPECT_EQ(signalLevelDbm(2, true), 0);
  EXPECT_EQ(signalLevelDbm(99, true), 0);
  EXPECT_EQ(signalLevelDbm(20, false), 0);
}

TEST(StatusTables, DomainsAndNetworkTypesCompareExactly) {
  EXPECT_EQ(domainMark("CS_ONLY"), "C");
  EXPECT_EQ(domainMark("PS_ONLY"), "P");
  EXPECT_EQ(domainMark("CS_PS"), "P C");
  EXPECT_EQ(domainMark("cs_ps"), std::nullopt);
  EXPECT_EQ(domainMark(""), std::nullopt);
  EXPECT_TRUE(isTwoGNetwork("GPRS"));
  EXPECT_TRUE(isTwoGNetwork("EDGE"));
  EXPECT_TRUE(isTwoGNetwork("GSM"));
  EXPECT_FALSE(isTwoGNetwork("gsm"));
  EXPECT_FALSE(isTwoGNetwork("GSM "));
  EXPECT_FALSE(isTwoGNetwork("UMTS"));
}

TEST(StatusTables, PlmnKeysKeepThreeDigitMncsApart) {
  EXPECT_EQ(plmnKey("240", "05"), "24005");
  EXPECT_EQ(plmnKey("240", "005"), "240005");
  EXPECT_EQ(plmnKey("310", "150"), "310150");
  EXPECT_NE(plmnKey("240", "05"), plmnKey("240", "005"));
  EXPECT_EQ(plmnKey("24", "05"), std::nullopt);
  EXPECT_EQ(plmnKey("2A0", "05"), std::nullopt);
  EXPECT_EQ(plmnKey("240", "5"), std::nullopt);
  EXPECT_EQ(plmnKey("240", "0512"), std::nullopt);
}

}  // namespace
