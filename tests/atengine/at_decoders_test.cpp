// Decoders of groups 0x00 to 0x07: parameter text as the parser gathers it from a real-shaped
// answer (the answer is given beside each case) -> exact record bytes.
#include "atengine/at_decoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "atengine/at_cmd_paras.h"
#include "atengine/at_res_paras.h"
#include "atengine/at_res_paras_device.h"
#include "atengine/at_res_paras_stk.h"
#include "tests/atengine/decoder_harness.h"

namespace {

using dectest::bytesOf;
using dectest::setText;

using dectest::DecodeCase;
using dectest::DecoderTest;
using dectest::ints;

_AT_STKMENUITEM_PARA_T menuItem(std::int32_t index, std::string_view text) {
  _AT_STKMENUITEM_PARA_T item{};
  item.index = index;
  setText(item.itemText, text);
  return item;
}

std::vector<DecodeCase> messageCases() {
  return {
      // +CSMS: 1,1,1
      {"CsmsSet", Parse_Csms_Res, kCmdTypeSet, "1,1,1", ints({1, 1, 1})},
      {"CsmsReadIgnored", Parse_Csms_Res, kCmdTypeRead, "1,1,1", std::nullopt},
      // +CPMS: 3,20,3,20,0,50
      {"CpmsSet", Parse_Cpms_Res, kCmdTypeSet, "3,20,3,20,0,50", ints({3, 20, 3, 20, 0, 50})},
      // +CPMS: "SM",3,20,"ME",0,100,"SM",3,20
      {"CpmsRead", Parse_Cpms_Res, kCmdTypeRead, R"("SM",3,20,"ME",0,100,"SM",3,20)",
       [] {
         _AT_CPMS_READ_RES_PARA_T r{};
         setText(r.mem1, "SM");
         r.used1 = 3;
         r.total1 = 20;
         setText(r.mem2, "ME");
         r.total2 = 100;
         setText(r.mem3, "SM");
         r.used3 = 3;
         r.total3 = 20;
         return bytesOf(r);
       }()},
      {"CmgfRead", Parse_Cmgf_Res, kCmdTypeRead, "0", ints({0})},
      // +CSCA: "+491710760000",145
      {"CscaRead", Parse_Csca_Res, kCmdTypeRead, R"("+491710760000",145)",
       [] {
         _AT_CSCA_READ_RES_PARA_T r{};
         setText(r.sca, "+491710760000");
         setText(r.tosca, "145");
         return bytesOf(r);
       }()},
      // +CMGR: 1,,23 / 07911326040000F0040B911346610089F60000208062917314080CC8F71D14969741F977FD07
      {"CmgrWithStat", Parse_Cmgr_Res, kCmdTypeSet, R"(1,,23,"0791AB")",
       [] {
         _AT_CMGR_SET_RES_PARA_T r{};
         r.stat = 1;
         r.length = 23;
         setText(r.pdu, "0791AB");
         return bytesOf(r);
       }()},
      {"CmgrEmptyStatIsUnknown", Parse_Cmgr_Res, kCmdTypeSet, R"(,"Bob",23,"0791AB")",
       [] {
         _AT_CMGR_SET_RES_PARA_T r{};
         r.stat = 5;
         setText(r.alpha, "Bob");
         r.length = 23;
         setText(r.pdu, "0791AB");
         return bytesOf(r);
       }()},
      // +CMGS: 12
      {"Cmgs", Parse_Cmgs_Res, kCmdTypeSet, "12",
       [] {
         _AT_CMGS_SET_RES_PARA_T r{};
         r.mr = 12;
         return bytesOf(r);
       }()},
      {"CmssWithAck", Parse_Cmss_Res, kCmdTypeSet, R"(7,"00AB")",
       [] {
         _AT_CMGS_SET_RES_PARA_T r{};
         r.mr = 7;
         setText(r.ackpdu, "00AB");
         return bytesOf(r);
       }()},
      {"Cmgw", Parse_Cmgw_Res, kCmdTypeSet, "4", ints({4})},
      {"CnmiRead", Parse_Cnmi_Res, kCmdTypeRead, "2,1,0,2,0", ints({2, 1, 0, 2, 0})},
      // +CMTI: "SM",5 (unsolicited)
      {"CmtiNotice", Parse_Cmti_Res, 0, R"("SM",5)",
       [] {
         _AT_CMTI_NOTIFY_RES_PARA_T r{};
         setText(r.mem, "SM");
         r.index = 5;
         return bytesOf(r);
       }(),
       kResultOk},
      {"CdsiNotice", Parse_Cdsi_Res, 0, R"("SR",2)",
       [] {
         _AT_CMTI_NOTIFY_RES_PARA_T r{};
         setText(r.mem, "SR");
         r.index = 2;
         return bytesOf(r);
       }(),
       kResultOk},
      // 262011234567890
      {"Cimi", Parse_Cimi_Res, kCmdTypeExecute, "262011234567890",
       [] {
         _AT_CIMI_EXEC_RES_PARA_T r{};
         setText(r.IMSI, "262011234567890");
         return bytesOf(r);
       }()},
      // +CBM: 88 / <176 hex characters> : the page line is appended without quotes
      {"CbmWholePage", Parse_CBM_Res, 0, "88," + std::string(176, 'C'),
       [] {
         _AT_CBM_NOTIFY_RES_PARA_T r{};
         r.length = 88;
         setText(r.pdu, std::string(176, 'C'));
         return bytesOf(r);
       }()},
      {"NullExecute", Parse_Null_Res, kCmdTypeExecute, "", std::vector<std::uint8_t>{}},
      {"NullOtherTypeUntouched", Parse_Null_Res, kCmdTypeSet, "", std::nullopt},
      {"CmgdSet", Parse_Cmgd_Res, kCmdTypeSet, "", std::vector<std::uint8_t>{}},
  };
}

std::vector<DecodeCase> phonebookCases() {
  return {
      // +CPBR: (1-250),40,18
      {"CpbrTest", Parse_Cpbr_Res, kCmdTypeTest, "(1-250),40,18", ints({1, 250, 40, 18})},
      {"ZcpbrTest", Parse_Zcpbr_Res, kCmdTypeTest, "(1-500),40,20,40,40,60",
       ints({1, 500, 40, 20, 40, 40, 60})},
      {"ZusimTest", Parse_Zusim_Res, kCmdTypeTest, "1", ints({1})},
      // +CPIN: READY / +CPIN: SIM PIN
      {"CpinReady", Parse_Cpin_Res, kCmdTypeRead, "READY",
       [] {
         _AT_CPIN_READ_RES_PARA_T r{};
         setText(r.code, "READY");
         return bytesOf(r);
       }()},
      {"CpinSimPinKeepsItsBlank", Parse_Cpin_Res, kCmdTypeRead, "SIM PIN",
       [] {
         _AT_CPIN_READ_RES_PARA_T r{};
         setText(r.code, "SIM PIN");
         return bytesOf(r);
       }()},
      {"CpinLongCutTo19", Parse_Cpin_Res, kCmdTypeRead, std::string(30, 'P'),
       [] {
         _AT_CPIN_READ_RES_PARA_T r{};
         setText(r.code, std::string(19, 'P'));
         return bytesOf(r);
       }()},
      {"CpinSet", Parse_Cpin_Res, kCmdTypeSet, "", std::vector<std::uint8_t>{}},
      {"IprRead", Parse_Ipr_Res, kCmdTypeRead, "115200", ints({115200})},
      {"IprSet", Parse_Ipr_Res, kCmdTypeSet, "", std::vector<std::uint8_t>{}},
  };
}

std::vector<DecodeCase> deviceCases() {
  return {
      // +CSQ: 20,99
      {"Csq", Parse_Csq_Res, kCmdTypeExecute, "20,99", ints({20, 99})},
      {"CsqReadUntouched", Parse_Csq_Res, kCmdTypeRead, "20,99", std::nullopt},
      {"Zrssi", Parse_Zrssi_Res, kCmdTypeExecute, "45,12,90", ints({45, 12, 90})},
      {"Zpinpuk", Parse_Zpinpuk_Res, kCmdTypeTest, "3,10", ints({3, 10})},
      {"Zcspower", Parse_Zcspower_Rsp, kCmdTypeExecute, "3,0", ints({3, 0})},
      {"ZsntRead", Parse_Zsnt_Res, kCmdTypeRead, "0,0,2", ints({0, 0, 2})},
      {"ZsntSet", Parse_Zsnt_Res, kCmdTypeSet, "", std::vector<std::uint8_t>{}},
      {"ClckSet", Parse_Clck_Res, kCmdTypeSet, "1", ints({1})},
      {"ZbandiRead", Parse_ZBANDI_Rsp, kCmdTypeRead, "3", ints({3})},
      {"ZbandiExecute", Parse_ZBANDI_Rsp, kCmdTypeExecute, "3", ints({3})},
      {"ZbandiSetUntouched", Parse_ZBANDI_Rsp, kCmdTypeSet, "3", std::nullopt},
      // +ZSDP: 300 keeps its low eight bits
      {"ZsdpLowByte", Parse_Zsdp_Res, kCmdTypeRead, "300", std::vector<std::uint8_t>{44}},
      {"ZsmsdCharacterCode", Parse_Zsmsd_Res, kCmdTypeRead, "2", ints({50})},
      {"ZcdrunDigit", Parse_Zcdrun_Res, kCmdTypeSet, "Switch mode 1", ints({1, 0, 0, 0})},
      {"ZcdrunLetter", Parse_Zcdrun_Res, kCmdTypeSet, "Switch mode x", ints({0, 0, 0, 0})},
      // +CREG: 2,1,"1A2B","00C3"
      {"CregRead", Parse_CREG_Rsp, kCmdTypeRead, R"(2,1,"1A2B","00C3")",
       [] {
         _AT_CREG_READ_RES_PARA_T r{};
         r.n = 2;
         r.stat = 1;
         setText(r.lac, "1A2B");
         setText(r.ci, "00C3");
         return bytesOf(r);
       }()},
      // +COPS: 0,0,"Operator A",2
      {"CopsRead", Parse_Cops_Res, kCmdTypeRead, R"(0,0,"Operator A",2)",
       [] {
         _AT_COPS_READ_RES_PARA_T r{};
         setText(r.oper, "Operator A");
         return bytesOf(r);
       }()},
      {"CopsSet", Parse_Cops_Res, kCmdTypeSet, "", std::vector<std::uint8_t>{}},
      // +CLIP: "+491701234567",145,"",0,"Anna Lee"
      {"ClipNotice", Parse_Clip_Res, 0, R"("+491701234567",145,"",0,"Anna Lee")",
       [] {
         _AT_CLIP_NOTIFY_RES_PARA_T r{};
         setText(r.number, "+491701234567");
         r.type = 145;
         setText(r.alpha, "Anna Lee");
         return bytesOf(r);
       }(),
       kResultOk},
      {"ClipSet", Parse_Clip_Res, kCmdTypeSet, "", std::vector<std::uint8_t>{}},
      {"ClipReadUntouched", Parse_Clip_Res, kCmdTypeRead, "1,1", std::nullopt},
      {"RingWithoutParameters", Parse_Ring_Res, 0, "", std::vector<std::uint8_t>{}},
      {"HangupNotice", Parse_Hangup_Res, 0, "", std::nullopt, kResultOk},
      {"CringCallType", Parse_CRing_Res, 0, "VOICE",
       [] {
         AtCringRes r{};
         setText(r.calltype, "VOICE");
         return bytesOf(r);
       }()},
      // +CUSD: 0,"Balance 5,00",15 arrives whole
      {"CusdRaw", Parse_CUSD_Rsp, 0, R"(0,"Balance 5,00",15)",
       [] {
         const std::string text = R"(0,"Balance 5,00",15)";
         std::vector<std::uint8_t> bytes(text.begin(), text.end());
         bytes.push_back(0);
         return bytes;
       }()},
      // +CNUM: "Own","+49170111222",145 / +CNUM: ,"+49170111222",145
      {"CnumWithName", Parse_Cnum_Res, kCmdTypeExecute, R"("Own","+49170111222",145)",
       [] {
         _AT_CNUM_EXEC_RES_PARA_T r{};
         setText(r.alpha, "Own");
         setText(r.number, "+49170111222");
         return bytesOf(r);
       }()},
      {"CnumWithoutName", Parse_Cnum_Res, kCmdTypeExecute, R"(,"+49170111222",145)",
       [] {
         _AT_CNUM_EXEC_RES_PARA_T r{};
         setText(r.alpha, "a");
         setText(r.number, "+49170111222");
         return bytesOf(r);
       }()},
      {"CnumEmpty", Parse_Cnum_Res, kCmdTypeExecute, "", std::nullopt},
      {"GmrTwoWords", Parse_Gmr_Res, kCmdTypeExecute, "BD_V1.0 2010-05-01 extra",
       [] {
         _AT_GMR_EXEC_RES_PARA_T r{};
         setText(r.word1, "BD_V1.0");
         setText(r.word2, "2010-05-01");
         return bytesOf(r);
       }()},
      {"Cgsn", Parse_Cgsn_Res, kCmdTypeExecute, "354123456789012",
       [] {
         AtCgsnExecRes r{};
         setText(r.IMEI, "354123456789012");
         return bytesOf(r);
       }()},
      {"ZpasRead", Parse_Zpas_Res, kCmdTypeRead, R"("UMTS","CS_PS")",
       [] {
         _AT_ZPAS_READ_RES_PARA_T r{};
         setText(r.network, "UMTS");
         setText(r.srvdomain, "CS_PS");
         return bytesOf(r);
       }()},
      {"ZcinBlankSeparated", Parse_Zcin_Res, kCmdTypeRead, "1 2 abc 3 4",
       [] {
         _AT_ZCIN_READ_RES_PARA_T r{};
         r.value1 = 1;
         r.value2 = 2;
         setText(r.text, "abc");
         r.value3 = 3;
         r.value4 = 4;
         return bytesOf(r);
       }()},
      {"ZcinCommaStopsAfterFirst", Parse_Zcin_Res, kCmdTypeRead, "1,2,abc,3,4",
       [] {
         _AT_ZCIN_READ_RES_PARA_T r{};
         r.value1 = 1;
         return bytesOf(r);
       }()},
      {"CrsmResponse", Parse_Crsm_Res, kCmdTypeSet, R"(144,0,"0891AB")",
       [] {
         _AT_CRSM_SET_RES_PARA_T r{};
         r.sw1 = 144;
         setText(r.response, "0891AB");
         return bytesOf(r);
       }()},
      {"ZdntFirst64", Parse_Zdnt_Res, kCmdTypeRead, std::string(70, 'n'),
       [] {
         AtText68Res r{};
         setText(r.value, std::string(64, 'n'));
         return bytesOf(r);
       }()},
  };
}

std::vector<DecodeCase> stkCases() {
  return {
      // +ZSTM: 3,"Main" / +ZSTM: 1,"News" / ...
      {"ZstmMenu", Parse_Zstm_Res, kCmdTypeExecute, R"(3,"Main Menu";1,"News";2,"Games";3,"Help")",
       [] {
         _AT_ZSTM_EXEC_RES_PARA_T r{};
         r.count = 3;
         setText(r.stkTitle, "Main Menu");
         const char* texts[] = {"News", "Games", "Help"};
         for (int i = 0; i < 3; ++i) r.stkMenuItem[i] = menuItem(i + 1, texts[i]);
         return bytesOf(r);
       }()},
      {"ZstmWithoutSeparatorIsEmpty", Parse_Zstm_Res, kCmdTypeExecute, R"(3,"Main")",
       bytesOf(_AT_ZSTM_EXEC_RES_PARA_T{})},
      {"ZstmQuotedSemicolonInTitle", Parse_Zstm_Res, kCmdTypeExecute, R"(1,"A;B";7,"X")",
       [] {
         _AT_ZSTM_EXEC_RES_PARA_T r{};
         r.count = 1;
         setText(r.stkTitle, "A;B");
         r.stkMenuItem[0] = menuItem(7, "X");
         return bytesOf(r);
       }()},
      {"ZstiAnswerUntouched", Parse_Zsti_Res, kCmdTypeExecute, R"(1,"T";1,"A")", std::nullopt},
      {"ZpstmAnswerUntouched", Parse_Zpstm_Res, kCmdTypeRead, R"(1,"T";1,"A")", std::nullopt},
      {"ZdistNotice", Parse_Zdist_Res, 0, R"(1,"Hello there")",
       [] {
         _AT_ZDIST_NOTIFY_RES_PARA_T r{};
         r.value = 1;
         setText(r.text, "Hello there");
         return bytesOf(r);
       }()},
      {"ZginpNotice", Parse_Zginp_Res, 0, R"("Enter code",0,8,4)",
       [] {
         _AT_ZGINP_NOTIFY_RES_PARA_T r{};
         setText(r.title, "Enter code");
         r.maxLenOfInput = 8;
         r.minLenOfInput = 4;
         return bytesOf(r);
       }()},
      {"ZginkNotice", Parse_Zgink_Res, 0, R"("Yes?",1)",
       [] {
         _AT_ZGINK_NOTIFY_RES_PARA_T r{};
         setText(r.title, "Yes?");
         r.responseFormat = 1;
         return bytesOf(r);
       }()},
  };
}

TEST_P(DecoderTest, FillsExactRecord) {
  const DecodeCase& c = GetParam();
  const dectest::Decoded out = dectest::runDecoder(c.decoder, c.cmdType, c.params);
  if (c.expected) {
    dectest::expectRecord(*out.res, *c.expected);
  } else {
    dectest::expectUntouched(*out.res);
  }
  EXPECT_EQ(out.res->Result, c.result);
}

INSTANTIATE_TEST_SUITE_P(Messages, DecoderTest, testing::ValuesIn(messageCases()),
                         dectest::caseName);
INSTANTIATE_TEST_SUITE_P(Phonebook, DecoderTest, testing::ValuesIn(phonebookCases()),
                         dectest::caseName);
INSTANTIATE_TEST_SUITE_P(Device, DecoderTest, testing::ValuesIn(deviceCases()), dectest::caseName);
INSTANTIATE_TEST_SUITE_P(Stk, DecoderTest, testing::ValuesIn(stkCases()), dectest::caseName);

}  // namespace
