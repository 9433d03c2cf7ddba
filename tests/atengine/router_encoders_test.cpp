// Router encoders: record -> exact parameter text, and the refusals of the safe-text rule.
#include "atengine/router_encoders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "atengine/router_paras.h"
#include "tests/atengine/encoder_harness.h"

namespace {

using enctest::bytesOf;
using enctest::makeCmd;
using enctest::oneValue;
using enctest::runEncoder;
using enctest::setText;

std::vector<std::uint8_t> wifist(const char* ssid, const char* channel = "6") {
  _AT_APWIFIST_CMD_PARA_T p{};
  p.apmode = 4;
  setText(p.ssid, ssid);
  setText(p.channel, channel);
  p.hidessid = 1;
  setText(p.rate, "auto");
  return bytesOf(p);
}

std::vector<std::uint8_t> wifiw(const char* key) {
  _AT_APWIFIW_CMD_PARA_T p{};
  p.wpamode = 2;
  p.encryption = 1;
  setText(p.key, key);
  return bytesOf(p);
}

_AT_ZWANSTP_SET_CMD_PARA_T profile(const char* op) {
  _AT_ZWANSTP_SET_CMD_PARA_T p{};
  setText(p.op, op);
  p.index = 2;
  p.isdefault = 1;
  p.vendor = 7;
  setText(p.profile, "Home");
  setText(p.apn, "internet");
  setText(p.apnsetting, "0");
  setText(p.dialnumber, "*99#");
  setText(p.authtype, "PAP");
  setText(p.user, "user");
  setText(p.password, "secret");
  setText(p.pdptype, "IP");
  setText(p.pdpsetting, "0");
  setText(p.pdpaddress, "");
  setText(p.dnstype, "auto");
  setText(p.primdns, "8.8.8.8");
  setText(p.secdns, "8.8.4.4");
  return p;
}

std::vector<std::uint8_t> zwanstp(const char* op) { return bytesOf(profile(op)); }

std::vector<std::uint8_t> zbdatast(const char* text1, const char* text2) {
  _AT_ZBDATAST_CMD_PARA_T p{};
  p.seconds = 3600;
  p.extra1 = 1;
  p.extra2 = 2;
  setText(p.extratext1, text1);
  setText(p.extratext2, text2);
  p.kbytes = 2048;
  return bytesOf(p);
}

std::vector<std::uint8_t> wpsst(std::int32_t mode, const char* pin, const char* key = "k,ey") {
  _AT_APWPSST_CMD_PARA_T p{};
  p.mode = mode;
  setText(p.pin, pin);
  p.authmode = 3;
  p.encrypttype = 2;
  p.defaultkeyindex = 1;
  setText(p.key, key);
  return bytesOf(p);
}

struct RouterEncoderCase {
  const char* label;
  AtEncoder encoder;
  std::uint8_t cmdType;
  std::vector<std::uint8_t> paras;
  std::optional<std::string> expected;  // nullopt: refused, nothing written
  std::optional<std::uint16_t> paraLen = std::nullopt;
};

std::vector<RouterEncoderCase> routerEncoderCases() {
  _AT_APDHCP_CMD_PARA_T dhcp{};
  setText(dhcp.ip, "192.168.0.1");
  setText(dhcp.mask, "255.255.255.0");
  dhcp.dhcp_enable = 1;
  dhcp.lease = 86400;
  setText(dhcp.start_ip, "192.168.0.100");
  setText(dhcp.end_ip, "192.168.0.200");

  _AT_APWIFISH_CMD_PARA_T shared{};
  shared.shmode = 1;
  shared.keyindex = 2;
  setText(shared.key1, "11111");
  setText(shared.key2, "22222");
  setText(shared.key4, "44444");
  shared.keymodel1 = 1;
  shared.keymodel4 = 4;

  _AT_APFWFILTW_CMD_PARA_T filter{};
  filter.op = 1;
  filter.index = 3;
  filter.protocol = 2;
  filter.action = 1;
  setText(filter.name, "block");
  setText(filter.destip, "10.0.0.1");
  setText(filter.srcip, "10.0.0.2");
  filter.destportbegin = 80;
  filter.destportend = 81;
  filter.srcportbegin = 1000;
  filter.srcportend = 2000;
  setText(filter.mac, "00:11:22:33:44:55");

  _AT_APFWSERW_CMD_PARA_T server{};
  server.index = 1;
  setText(server.ip, "192.168.0.5");
  server.portstart = 8080;
  server.portend = 8081;
  server.protocol = 1;
  setText(server.name, "web, cam");

  _AT_APFWDMZ_CMD_PARA_T dmz{};
  dmz.enable = 1;
  setText(dmz.ip, "192.168.0.9");

  _AT_ZCBC_CMD_PARA_T battery{};
  battery.status = 1;
  battery.level = 80;

  _AT_ZWANSTP_SET_CMD_PARA_T badProfile = profile("a");
  setText(badProfile.apn, "inter($)net");

  AtZwanstpText execText{};
  setText(execText.value, "Read:1");

  return {
      {"dhcp", Make_APDHCP_Cmd, 2, bytesOf(dhcp),
       "192.168.0.1,255.255.255.0,1,86400,192.168.0.100,192.168.0.200"},
      {"upnp", Make_APUPNP_Cmd, 2, oneValue(1), "1"},
      {"upnp wrong length", Make_APUPNP_Cmd, 2, oneValue(1), std::nullopt, 8},
      {"wifi on read refused", Make_APWIFION_Cmd, 3, oneValue(1), std::nullopt},
      {"zwancnt", Make_ZWANCNT_Cmd, 2, oneValue(1), "1"},
      {"wifist", Make_APWIFIST_Cmd, 2, wifist("My Net"), "4,My Net,6,1,auto"},
      {"wifist ssid with comma", Make_APWIFIST_Cmd, 2, wifist("a,b"), std::nullopt},
      {"wifist ssid with CR", Make_APWIFIST_Cmd, 2, wifist("a\rb"), std::nullopt},
      {"wifist ssid with semicolon", Make_APWIFIST_Cmd, 2, wifist("a;b"), std::nullopt},
      {"wifist ssid with ESC", Make_APWIFIST_Cmd, 2, wifist("a\x1b"), std::nullopt},
      {"wifiau wrong length", Make_APWIFIAU_Cmd, 2, oneValue(0), std::nullopt},
      {"wifish", Make_APWIFISH_Cmd, 2, bytesOf(shared), "1,2,11111,22222,,44444,1,0,0,4"},
      {"wifiw key may hold commas", Make_APWIFIW_Cmd, 2, wifiw("pass,word"), "2,1,pass,word"},
      {"wifiw key with Ctrl-Z", Make_APWIFIW_Cmd, 2, wifiw("pass\x1a"), std::nullopt},
      {"wifiw key with semicolon", Make_APWIFIW_Cmd, 2, wifiw("pa;ss"), std::nullopt},
      {"filter rule", Make_APFWFILTW_Cmd, 2, bytesOf(filter),
       "1,3,2,1,block,10.0.0.1,10.0.0.2,80,81,1000,2000,00:11:22:33:44:55"},
      {"virtual server name last may hold comma", Make_APFWSERW_Cmd, 2, bytesOf(server),
       "0,1,192.168.0.5,8080,8081,1,web, cam"},
      {"dmz", Make_APFWDMZ_Cmd, 2, bytesOf(dmz), "1,192.168.0.9"},
      {"zcbc execute", Make_ZCBC_Cmd, 1, bytesOf(battery), "1 80"},
      {"zcbc read passes nothing", Make_ZCBC_Cmd, 3, bytesOf(battery), std::nullopt},
      {"zwanstp read short form", Make_ZWANSTP_Cmd, 2, zwanstp("r"), "r,2"},
      {"zwanstp delete short form", Make_ZWANSTP_Cmd, 2, zwanstp("d"), "d,2"},
      {"zwanstp full profile", Make_ZWANSTP_Cmd, 2, zwanstp("a"),
       "a,2,Home($)internet($)0($)*99#($)PAP($)user($)secret($)IP($)0($)($)auto($)8.8.8.8($)8.8.4."
       "4"},
      {"zwanstp rd is no short form", Make_ZWANSTP_Cmd, 2, zwanstp("rd"),
       "rd,2,Home($)internet($)0($)*99#($)PAP($)user($)secret($)IP($)0($)($)auto($)8.8.8.8($)8.8.4."
       "4"},
      {"zwanstp R is no short form", Make_ZWANSTP_Cmd, 2, zwanstp("R"),
       "R,2,Home($)internet($)0($)*99#($)PAP($)user($)secret($)IP($)0($)($)auto($)8.8.8.8($)8.8.4."
       "4"},
      {"zwanstp separator in a text", Make_ZWANSTP_Cmd, 2, bytesOf(badProfile), std::nullopt},
      {"zwanstp execute text", Make_ZWANSTP_Cmd, 1, bytesOf(execText), "Read:1"},
      {"zwanstp execute wrong length", Make_ZWANSTP_Cmd, 1, zwanstp("r"), std::nullopt},
      {"zwanstp read refused", Make_ZWANSTP_Cmd, 3, zwanstp("r"), std::nullopt},
      {"zbdatast", Make_ZBDATAST_Cmd, 2, zbdatast("a", "b"), "3600 1 2 a b 2048"},
      {"zbdatast blank in text", Make_ZBDATAST_Cmd, 2, zbdatast("a b", "c"), std::nullopt},
      {"zbodata one byte", Make_ZBODATA_Cmd, 2, std::vector<std::uint8_t>{200}, "200"},
      {"zbodata answer record is no command", Make_ZBODATA_Cmd, 2,
       bytesOf(_AT_ZBODATA_CMD_PARA_T{}), std::nullopt},
      {"wps push button keeps the empty pin position", Make_APWPSST_Cmd, 2, wpsst(1, ""),
       "1,,3,2,1,k,ey"},
      {"wps pin", Make_APWPSST_Cmd, 2, wpsst(0, "12345670"), "0,12345670,3,2,1,k,ey"},
      {"wps key with semicolon", Make_APWPSST_Cmd, 2, wpsst(0, "1", "a;b"), std::nullopt},
      {"wps pin with comma", Make_APWPSST_Cmd, 2, wpsst(0, "1,2"), std::nullopt},
  };
}

TEST(RouterEncoders, RecordToExactParameterText) {
  for (const RouterEncoderCase& c : routerEncoderCases()) {
    SCOPED_TRACE(c.label);
    const enctest::EncodeOutcome outcome =
        runEncoder(c.encoder, makeCmd(0x0800, c.cmdType, c.paras, c.paraLen));
    EXPECT_TRUE(outcome.restIntact);
    if (c.expected) {
      EXPECT_EQ(outcome.result, 0);
      EXPECT_EQ(outcome.paras, *c.expected);
    } else {
      EXPECT_EQ(outcome.result, -1);
      EXPECT_EQ(outcome.paras, "");
    }
  }
}

TEST(RouterEncoders, EveryProfileTextIsChecked) {
  // A line feed in any byte of any profile text refuses the record.
  const std::vector<std::uint8_t> good = zwanstp("a");
  for (std::size_t i = offsetof(_AT_ZWANSTP_SET_CMD_PARA_T, profile);
       i < offsetof(_AT_ZWANSTP_SET_CMD_PARA_T, reserved1); ++i) {
    if (good[i] == 0) continue;
    SCOPED_TRACE(testing::Message() << "byte " << i);
    std::vector<std::uint8_t> paras = good;
    paras[i] = '\n';
    EXPECT_EQ(runEncoder(Make_ZWANSTP_Cmd, makeCmd(0x0800, 2, paras)).result, -1);
  }
}

}  // namespace
