// Router decoders: parameter text of real-shaped read answers -> the records the router
// encoders read.
#include "atengine/router_decoders.h"

#include <gtest/gtest.h>

#include "atengine/router_paras.h"
#include "tests/atengine/decoder_harness.h"

namespace {

using dectest::bytesOf;
using dectest::DecodeCase;
using dectest::DecoderTest;
using dectest::ints;
using dectest::setText;

_AT_ZWANSTP_SET_CMD_PARA_T wanOp(std::string_view op, std::int32_t index) {
  _AT_ZWANSTP_SET_CMD_PARA_T r{};
  setText(r.op, op);
  r.index = index;
  return r;
}

// "Read:" answers list pdptype before password, unlike the set command.
_AT_ZWANSTP_SET_CMD_PARA_T wanRead(bool withSecdns) {
  _AT_ZWANSTP_SET_CMD_PARA_T r = wanOp("Read:", 2);
  r.isdefault = 1;
  r.vendor = 0;
  setText(r.profile, "Home");
  setText(r.apn, "internet");
  setText(r.apnsetting, "0");
  setText(r.dialnumber, "*99#");
  setText(r.authtype, "PAP");
  setText(r.user, "user");
  setText(r.pdptype, "IP");
  setText(r.password, "secret");
  setText(r.pdpsetting, "0");
  setText(r.pdpaddress, "");
  setText(r.dnstype, "auto");
  setText(r.primdns, "8.8.8.8");
  if (withSecdns) setText(r.secdns, "8.8.4.4");
  return r;
}

const char kReadTexts[] =
    "Home($)internet($)0($)*99#($)PAP($)user($)IP($)secret($)0($)($)auto($)8.8.8.8($)8.8.4.4";

std::vector<DecodeCase> routerCases() {
  return {
      // +APDHCP: 192.168.0.1,255.255.255.0,1,86400,192.168.0.100,192.168.0.200
      {"DhcpRead", Parse_APDHCP_Res, kCmdTypeRead,
       "192.168.0.1,255.255.255.0,1,86400,192.168.0.100,192.168.0.200",
       [] {
         _AT_APDHCP_CMD_PARA_T r{};
         setText(r.ip, "192.168.0.1");
         setText(r.mask, "255.255.255.0");
         r.dhcp_enable = 1;
         r.lease = 86400;
         setText(r.start_ip, "192.168.0.100");
         setText(r.end_ip, "192.168.0.200");
         return bytesOf(r);
       }()},
      {"UpnpRead", Parse_APUPNP_Res, kCmdTypeRead, "1", ints({1})},
      {"UpnpSetUntouched", Parse_APUPNP_Res, kCmdTypeSet, "1", std::nullopt},
      {"WifiStRead", Parse_APWIFIST_Res, kCmdTypeRead, "4,\"My Net\",6,0,auto",
       [] {
         _AT_APWIFIST_CMD_PARA_T r{};
         r.apmode = 4;
         setText(r.ssid, "My Net");
         setText(r.channel, "6");
         setText(r.rate, "auto");
         return bytesOf(r);
       }()},
      {"WifiStSsidCutTo34", Parse_APWIFIST_Res, kCmdTypeRead,
       "4," + std::string(40, 's') + ",6,1,54",
       [] {
         _AT_APWIFIST_CMD_PARA_T r{};
         r.apmode = 4;
         setText(r.ssid, std::string(34, 's'));
         setText(r.channel, "6");
         r.hidessid = 1;
         setText(r.rate, "54");
         return bytesOf(r);
       }()},
      {"WifiAuRead", Parse_APWIFIAU_Res, kCmdTypeRead, "2,16", ints({2, 16})},
      {"WifiWRead", Parse_APWIFIW_Res, kCmdTypeRead, "2,1,secretkey",
       [] {
         _AT_APWIFIW_CMD_PARA_T r{};
         r.wpamode = 2;
         r.encryption = 1;
         setText(r.key, "secretkey");
         return bytesOf(r);
       }()},
      // +APFWFILTR: 2,block,10.0.0.1,10.0.0.2,80,81,1000,2000,1,0,00:11:22:33:44:55
      {"FilterRuleAnswer", Parse_APFWFILTR_Res, kCmdTypeSet,
       "2,block,10.0.0.1,10.0.0.2,80,81,1000,2000,1,0,00:11:22:33:44:55",
       [] {
         _AT_APFWFILTR_SET_RES_PARA_T r{};
         r.index = 2;
         setText(r.name, "block");
         setText(r.destip, "10.0.0.1");
         setText(r.srcip, "10.0.0.2");
         r.destportbegin = 80;
         r.destportend = 81;
         r.srcportbegin = 1000;
         r.srcportend = 2000;
         r.protocol = 1;
         r.action = 0;
         setText(r.mac, "00:11:22:33:44:55");
         return bytesOf(r);
       }()},
      {"VirtualServerRead", Parse_APFWSERW_Res, kCmdTypeRead, "0,1,192.168.0.5,8080,8081,1,web",
       [] {
         _AT_APFWSERW_CMD_PARA_T r{};
         r.index = 1;
         setText(r.ip, "192.168.0.5");
         r.portstart = 8080;
         r.portend = 8081;
         r.protocol = 1;
         setText(r.name, "web");
         return bytesOf(r);
       }()},
      {"VirtualServerAnswer", Parse_APFWSERR_Res, kCmdTypeSet, "3,cam,192.168.0.7,554,555,2",
       [] {
         _AT_APFWSERR_SET_RES_PARA_T r{};
         r.index = 3;
         setText(r.name, "cam");
         setText(r.ip, "192.168.0.7");
         r.portstart = 554;
         r.portend = 555;
         r.protocol = 2;
         return bytesOf(r);
       }()},
      {"DmzRead", Parse_APFWDMZ_Res, kCmdTypeRead, "1,192.168.0.9",
       [] {
         _AT_APFWDMZ_CMD_PARA_T r{};
         r.enable = 1;
         setText(r.ip, "192.168.0.9");
         return bytesOf(r);
       }()},
      {"BatteryExecute", Parse_ZCBC_Res, kCmdTypeExecute, "1,80", ints({1, 80})},
      {"BatteryReadUntouched", Parse_ZCBC_Res, kCmdTypeRead, "1,80", std::nullopt},
      {"WanCountRead", Parse_ZWANCNT_Res, kCmdTypeRead, "1,0", ints({1, 0})},
      {"DataStatRead", Parse_ZBDATAST_Res, kCmdTypeRead, "3600,1,2,a,b,2048",
       [] {
         _AT_ZBDATAST_CMD_PARA_T r{};
         r.seconds = 3600;
         r.extra1 = 1;
         r.extra2 = 2;
         setText(r.extratext1, "a");
         setText(r.extratext2, "b");
         r.kbytes = 2048;
         return bytesOf(r);
       }()},
      {"DataRead", Parse_ZBODATA_Res, kCmdTypeRead, "1,2,3", ints({1, 2, 3})},
      {"WpsStRead", Parse_APWPSST_Res, kCmdTypeRead, "0,12345670,3,2,1,key",
       [] {
         _AT_APWPSST_CMD_PARA_T r{};
         setText(r.pin, "12345670");
         r.authmode = 3;
         r.encrypttype = 2;
         r.defaultkeyindex = 1;
         setText(r.key, "key");
         return bytesOf(r);
       }()},
      {"WanProfileText", Parse_ZWANSTP_Res, kCmdTypeRead, "1,2,3",
       [] {
         AtZwanstpText r{};
         setText(r.value, "1");
         return bytesOf(r);
       }()},
      {"WanAdd", Parse_ZWANSTP_Res, kCmdTypeSet, "Add: 3", bytesOf(wanOp("Add:", 3))},
      {"WanSave", Parse_ZWANSTP_Res, kCmdTypeSet, "Save: 4", bytesOf(wanOp("Save:", 4))},
      {"WanDelete", Parse_ZWANSTP_Res, kCmdTypeSet, "Delete: 5", bytesOf(wanOp("Delete:", 5))},
      {"WanSetDefault", Parse_ZWANSTP_Res, kCmdTypeSet, "Set Default: 1",
       bytesOf(wanOp("Set Default:", 1))},
      {"WanRead", Parse_ZWANSTP_Res, kCmdTypeSet, std::string("Read: 2,1,0,") + kReadTexts + "($)",
       bytesOf(wanRead(true))},
      {"WanReadLastTextUnclosed", Parse_ZWANSTP_Res, kCmdTypeSet,
       std::string("Read: 2,1,0,") + kReadTexts, bytesOf(wanRead(false))},
      {"WanReadFewCommas", Parse_ZWANSTP_Res, kCmdTypeSet, "Read: 2,1",
       [] {
         _AT_ZWANSTP_SET_CMD_PARA_T r = wanOp("Read:", 2);
         r.isdefault = 1;
         return bytesOf(r);
       }()},
      {"WanUnknownKind", Parse_ZWANSTP_Res, kCmdTypeSet, "Moved: 1", std::nullopt},
      {"WanNoColon", Parse_ZWANSTP_Res, kCmdTypeSet, "1", std::nullopt},
  };
}

INSTANTIATE_TEST_SUITE_P(Router, DecoderTest, testing::ValuesIn(routerCases()), dectest::caseName);

}  // namespace
