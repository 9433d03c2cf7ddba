// The list decoders: +CMGL, +CPBR, +CPBF, +ZCPBR, +COPS test, +CLCC and the toolkit menus, with
// the list caps and the field cuts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "atengine/at_decoders.h"
#include "atengine/at_res_paras.h"
#include "atengine/at_res_paras_device.h"
#include "atengine/at_res_paras_stk.h"
#include "tests/atengine/decoder_harness.h"

namespace {

using dectest::bytesOf;
using dectest::setText;

// The text the parser gathers for `count` "+CMGL: i,1,<alpha>,23\r\n<pdu>\r\n" entries.
std::string cmglText(int count, const std::string& alpha = "") {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += ';';
    text += std::to_string(i) + ",1," + (alpha.empty() ? "" : "\"" + alpha + "\"") +
            ",23,\"0791947106004034040D91\"";
  }
  return text;
}

TEST(CmglDecoder, KeepsTheFirst130Messages) {
  const auto out = dectest::runDecoder(Parse_Cmgl_Res, kCmdTypeSet, cmglText(131));
  auto expected = std::make_unique<_AT_CMGL_SET_RES_PARA_T>();
  expected->count = 130;
  for (int i = 0; i < 130; ++i) {
    _AT_RES_SMSITEM_T item{};
    item.index = i + 1;
    item.stat = 1;
    item.length = 23;
    setText(item.pdu, "0791947106004034040D91");
    expected->smslist[i] = item;
  }
  dectest::expectRecord(*out.res, bytesOf(*expected));
}

TEST(CmglDecoder, EmptyAndLongAlphaKeepTheFieldsBehindInPlace) {
  const std::string longAlpha(40, 'A');
  const auto out = dectest::runDecoder(
      Parse_Cmgl_Res, kCmdTypeSet,
      R"(4,0,,25,"07AB";5,1,"Mr Bob",26,"07CD";6,1,")" + longAlpha + R"(",27,"07EF")");
  auto expected = std::make_unique<_AT_CMGL_SET_RES_PARA_T>();
  expected->count = 3;
  const struct {
    int index, stat;
    std::string alpha;
    int length;
    const char* pdu;
  } rows[] = {{4, 0, "", 25, "07AB"},
              {5, 1, "Mr Bob", 26, "07CD"},
              {6, 1, std::string(32, 'A'), 27, "07EF"}};
  for (int i = 0; i < 3; ++i) {
    _AT_RES_SMSITEM_T item{};
    item.index = rows[i].index;
    item.stat = rows[i].stat;
    setText(item.alpha, rows[i].alpha);
    item.length = rows[i].length;
    setText(item.pdu, rows[i].pdu);
    expected->smslist[i] = item;
  }
  dectest::expectRecord(*out.res, bytesOf(*expected));
}

TEST(CmglDecoder, ActsOnlyForSet) {
  dectest::expectUntouched(*dectest::runDecoder(Parse_Cmgl_Res, kCmdTypeRead, cmglText(2)).res);
}

_AT_RES_PBITEM_T pbItem(int index, std::string_view number, int type, std::string_view text) {
  _AT_RES_PBITEM_T item{};
  item.index = index;
  setText(item.number, number);
  item.type = type;
  setText(item.text, text);
  return item;
}

TEST(CpbrDecoder, ReadsEntriesAndCutsTheText) {
  const std::string longText(125, 't');
  const auto out = dectest::runDecoder(
      Parse_Cpbr_Res, kCmdTypeSet,
      R"(1,"+491701234567",145,"Anna Lee";2,"112",129,"";3,"0301234",129,")" + longText + "\"");
  auto expected = std::make_unique<_AT_CPBR_SET_RES_PARA_T>();
  expected->count = 3;
  expected->items[0] = pbItem(1, "+491701234567", 145, "Anna Lee");
  expected->items[1] = pbItem(2, "112", 129, "");
  expected->items[2] = pbItem(3, "0301234", 129, std::string(119, 't'));
  dectest::expectRecord(*out.res, bytesOf(*expected));
}

TEST(CpbrDecoder, KeepsThe300FirstEntries) {
  std::string text;
  for (int i = 1; i <= 310; ++i)
    text += (i > 1 ? ";" : "") + std::to_string(i) + ",\"1\",129,\"x\"";
  const auto out = dectest::runDecoder(Parse_Cpbr_Res, kCmdTypeSet, text);
  auto expected = std::make_unique<_AT_CPBR_SET_RES_PARA_T>();
  expected->count = 300;
  for (int i = 0; i < 300; ++i) expected->items[i] = pbItem(i + 1, "1", 129, "x");
  dectest::expectRecord(*out.res, bytesOf(*expected));
}

TEST(CpbfDecoder, UsesItsNarrowerWidths) {
  const auto out = dectest::runDecoder(
      Parse_Cpbf_Res, kCmdTypeSet,
      "7,\"" + std::string(40, '1') + "\",129,\"" + std::string(60, 'n') + "\"");
  auto expected = std::make_unique<_AT_CPBR_SET_RES_PARA_T>();
  expected->count = 1;
  expected->items[0] = pbItem(7, std::string(32, '1'), 129, std::string(49, 'n'));
  dectest::expectRecord(*out.res, bytesOf(*expected));
}

TEST(ZcpbrDecoder, ReadsTheFiveTexts) {
  const auto out = dectest::runDecoder(
      Parse_Zcpbr_Res, kCmdTypeSet, R"(2,"+4917012","Anna Lee","+4930123","","anna@example.org")");
  auto expected = std::make_unique<_AT_ZCPBR_SET_RES_PARA_T>();
  expected->count = 1;
  _AT_RES_ZPBITEM_T item{};
  item.index = 2;
  setText(item.number, "+4917012");
  setText(item.name, "Anna Lee");
  setText(item.number2, "+4930123");
  setText(item.email, "anna@example.org");
  expected->items[0] = item;
  dectest::expectRecord(*out.res, bytesOf(*expected));
}

_AT_RES_OPERITEM_T oper(int stat, std::string_view lalpha, std::string_view salpha,
                        std::string_view numeric, std::string_view nettype) {
  _AT_RES_OPERITEM_T item{};
  item.stat = stat;
  setText(item.lalpha_oper, lalpha);
  setText(item.salpha_oper, salpha);
  setText(item.numeric_oper, numeric);
  setText(item.nettype, nettype);
  return item;
}

TEST(CopsTestDecoder, OperatorsThenTheGroupsOfSupportedValues) {
  // +COPS: (2,"Op One","One","26201",2),(1,"Op Two","Two","26202",0),(3,"Op
  // 3","3","26203",2),,(0,1,2,3,4),(0,1,2)
  const auto out = dectest::runDecoder(
      Parse_Cops_Res, kCmdTypeTest,
      R"((2,"Op One","One","26201",2),(1,"Op Two","Two","26202",0),(3,"Op 3","3","26203",2),,(0,1,2,3,4),(0,1,2))");
  _AT_COPS_TEST_RES_PARA_T expected{};
  expected.count = 5;
  expected.items[0] = oper(2, "Op One", "One", "26201", "2");
  expected.items[1] = oper(1, "Op Two", "Two", "26202", "0");
  expected.items[2] = oper(3, "Op 3", "3", "26203", "2");
  expected.items[3] = oper(0, "1", "2", "3", "4");
  expected.items[4] = oper(0, "1", "2", "", "");
  dectest::expectRecord(*out.res, bytesOf(expected));
}

TEST(CopsTestDecoder, KeepsTheFirst100Operators) {
  std::string text;
  for (int i = 0; i < 120; ++i) text += (i ? "," : "") + std::string(R"((1,"L","S","1",2))");
  const auto out = dectest::runDecoder(Parse_Cops_Res, kCmdTypeTest, text);
  _AT_COPS_TEST_RES_PARA_T expected{};
  expected.count = 100;
  for (int i = 0; i < 100; ++i) expected.items[i] = oper(1, "L", "S", "1", "2");
  dectest::expectRecord(*out.res, bytesOf(expected));
}

TEST(ClccDecoder, ReadsEveryCall) {
  const auto out = dectest::runDecoder(Parse_Clcc_Res, kCmdTypeRead,
                                       R"(1,0,0,0,0,"+4917012",145,0,0;2,1,5,0,0,"0301",129,1,2)");
  _AT_CLCC_READ_RES_PARA_T expected{};
  expected.count = 2;
  _AT_RES_CALLITEM_T first{};
  first.id = 1;
  setText(first.number, "+4917012");
  first.type = 145;
  _AT_RES_CALLITEM_T second{};
  second.id = 2;
  second.dir = 1;
  second.stat = 5;
  setText(second.number, "0301");
  second.type = 129;
  second.extra1 = 1;
  second.extra2 = 2;
  expected.items[0] = first;
  expected.items[1] = second;
  dectest::expectRecord(*out.res, bytesOf(expected));
}

TEST(StkMenuDecoder, KeepsTwentyItemsAndTheStatedCountAndCutsTexts) {
  std::string text = "25,\"" + std::string(600, 'T') + "\"";
  for (int i = 1; i <= 25; ++i)
    text += ";" + std::to_string(i) + ",\"" + std::string(60, 'i') + "\"";
  const auto out = dectest::runDecoder(Parse_Zpstm_Res, 0, text);
  _AT_ZSTM_EXEC_RES_PARA_T expected{};
  setText(expected.stkTitle, std::string(510, 'T'));
  expected.count = 25;
  for (int i = 0; i < 20; ++i) {
    _AT_STKMENUITEM_PARA_T item{};
    item.index = i + 1;
    setText(item.itemText, std::string(47, 'i'));
    expected.stkMenuItem[i] = item;
  }
  dectest::expectRecord(*out.res, bytesOf(expected));
}

}  // namespace
