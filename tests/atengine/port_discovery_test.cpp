#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "atengine/ttyStatus.h"
#include "platform/usb/usb_modem_table.h"

namespace {

class ListedPorts : public platform::UsbModemSource {
 public:
  int start(platform::UsbModemListener*) override { return 1; }
  std::vector<std::string> calloutPaths() const override { return paths; }
  std::vector<std::string> paths;
};

TEST(PortDiscovery, PrefixRowsFindTheFirstListedEntry) {
  struct Case {
    const char* text;
    int row;
    std::optional<std::size_t> at;
  } cases[] = {
      {"/dev/cu.QVNUSBATPort_0", kRowATs, 0},
      {"/tmp/x/dev/cu.QVNUSBATPort_0", kRowATs, 6},
      {"/dev/cu.Rimo 47KUSBATPort_3", kRowATs, 0},
      {"/dev/cu.QVNUSBATPort_0", kRowModems, std::nullopt},
      {"/dev/cu.PLAXEUSBDIAGPort_1", kRowDiags, 0},
      {"/dev/cu.HSPAUSBModem_2", kRowModemNames, 8},
      {"/dev/ttyUSB0", kRowATs, std::nullopt},
      {"/dev/cu.QVNUSBATPort_0", 7, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(my_strstr(c.text, c.row), c.at);
  }
}

TEST(PortDiscovery, LastPathOfEachKindWinsAndOthersAreIgnored) {
  ListedPorts ports;
  ports.paths = {"/dev/cu.QVNUSBATPort_2", "/dev/ttyACM0", "/dev/cu.QVNUSBModem_0",
                 "/dev/cu.HSPAUSBATPort_5", "/dev/cu.QVNUSBDiagPort_1"};
  ttyStatus status(&ports);
  EXPECT_EQ(status.GetATPortNameForDevice(), "/dev/cu.HSPAUSBATPort_5");
  EXPECT_EQ(status.GetModemNameForDevice(), "QVNUSBModem_0");

  char modem[ttyStatus::kPathArea];
  char diags[ttyStatus::kPathArea];
  char at[ttyStatus::kPathArea];
  std::memset(modem, 'M', sizeof modem);
  std::strcpy(diags, "untouched");
  std::memset(at, 'A', sizeof at);
  ports.paths = {"/dev/cu.QVNUSBATPort_" + std::string(2000, '9')};
  status.GetPortName(modem, diags, at);
  EXPECT_EQ(modem[0], 'M');  // no modem port found: left as it was
  EXPECT_STREQ(diags, "untouched");
  EXPECT_EQ(std::strlen(at), ttyStatus::kPathArea - 1);  // cut and terminated
}

TEST(PortDiscovery, NothingPresentGivesEmptyNames) {
  ListedPorts ports;
  ttyStatus status(&ports);
  EXPECT_EQ(status.GetATPortNameForDevice(), "");
  EXPECT_EQ(status.GetModemNameForDevice(), "");
  ttyStatus none(nullptr);
  EXPECT_EQ(none.registerForUSBNotifications(), -1);
}

TEST(ModemTable, ParsesPairsAndInterfaces) {
  auto table = platform::UsbModemTable::parse(
      "# comment\n\nfff0 0001 at=2 modem=0 diag=1\n12D1 1506 at=1  # trailing comment\n");
  ASSERT_TRUE(table.isOk()) << table.status().message();
  ASSERT_EQ(table.value().models().size(), 2u);
  const auto* sim = table.value().find(0xfff0, 0x0001);
  ASSERT_NE(sim, nullptr);
  EXPECT_EQ(sim->atInterface, 2);
  EXPECT_EQ(sim->modemInterface, 0);
  EXPECT_EQ(sim->diagInterface, 1);
  const auto* second = table.value().find(0x12d1, 0x1506);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->modemInterface, -1);
  EXPECT_EQ(table.value().find(1, 2), nullptr);
}

TEST(ModemTable, RefusesMalformedLinesAndMoreThan32Modems) {
  for (const char* bad : {"fff0\n", "fff0 xyz1 at=1\n", "fff0 0001 modem=1\n", "fff0 0001 at=one\n",
                          "fff0 0001 at=1 speed=9\n", "12345 0001 at=1\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(platform::UsbModemTable::parse(bad).isOk());
  }
  std::string many;
  for (int i = 0; i < 33; ++i) {
    many += "1234 " + std::to_string(1000 + i) + " at=1\n";
  }
  EXPECT_FALSE(platform::UsbModemTable::parse(many).isOk());
}

TEST(ModemTable, ShippedTableHoldsOnlyTheReservedPair) {
  auto table =
      platform::UsbModemTable::load(std::string(LINKDESK_SOURCE_DIR) + "/resources/usb/modems.txt");
  ASSERT_TRUE(table.isOk()) << table.status().message();
  ASSERT_EQ(table.value().models().size(), 1u);
  EXPECT_NE(table.value().find(0xfff0, 0x0001), nullptr);
}

}  // namespace
