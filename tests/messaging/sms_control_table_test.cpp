#include "atengine/fixed_text.h"
#include "messaging/codec/pdu_encoder.h"
#include "messaging/sms_list_sorter.h"
#include "messaging/sms_part_layout.h"
#include "messaging/sms_recipients.h"
#include "sms_control_fixture.h"

namespace smstest {
namespace {

using messaging::kBoxLocalDraft;
using messaging::kBoxLocalInBox;
using messaging::kBoxLocalOutBox;
using messaging::kBoxSimDraft;
using messaging::kBoxSimInBox;
using messaging::kBoxSimOutBox;

std::string submitPdu(const std::string& to, const std::string& text) {
  SmsRecord r{};
  copyFixedText(r.address, to);
  std::memcpy(r.userData, text.data(), text.size());
  r.dataLen = static_cast<std::uint8_t>(text.size());
  char pdu[400];
  EXPECT_GT(EncodePdu_Submit(&r, pdu, sizeof pdu), 0);
  return pdu;
}

class SmsTableTest : public SmsControlTest {
 protected:
  void show(int row, std::vector<int> selection) {
    view.boxRow = row;
    control->msgBoxSelect();
    control->numberOfRowsInTableView();
    view.selection = std::move(selection);
    if (view.selection.size() == 1) control->tableView_shouldSelectRow(view.selection[0]);
    control->tableViewSelectionDidChange();
  }
};

TEST_F(SmsTableTest, CellTextsOfEachBoxForm) {
  names.names["+4915112345678"] = "Ann";
  control->initFinished();
  startUp(0, 30,
          {{1, 0, deliverPdu({.text = "p1", .ref = 4, .seq = 1, .total = 3})},
           {2, 0, deliverPdu({.text = "p2", .ref = 4, .seq = 2, .total = 3})},
           {3, 1, deliverPdu({.text = "read one", .stamp = "240101120000"})}},
          {});
  control->initFinished();
  view.boxRow = kBoxLocalInBox;
  ASSERT_EQ(control->numberOfRowsInTableView(), 2);
  EXPECT_EQ(view.messageCount, 2);
  EXPECT_EQ(control->cellText("username", 0), "Ann");
  EXPECT_EQ(control->cellText("stat", 0), "2/3 STRING_SMS_NEWSTATUS_LABEL");
  EXPECT_EQ(control->cellText("text", 0), "p1...");
  EXPECT_EQ(control->cellText("stat", 1), "");
  EXPECT_EQ(control->cellText("text", 1), "read one");
  EXPECT_FALSE(control->cellText("date", 1).empty());
  EXPECT_EQ(control->cellText("text", 5), "");
  control->boxes().addToPcDraftBoxWithPhone("+4915112345678", "draft", 2, {1});
  view.boxRow = kBoxLocalDraft;
  EXPECT_EQ(control->numberOfRowsInTableView(), 1);
  EXPECT_EQ(control->cellText("stat", 0), "2/2");
  EXPECT_EQ(control->cellText("mobilephone", 0), "+4915112345678");
  view.boxRow = messaging::kBoxSeparator;
  EXPECT_EQ(control->numberOfRowsInTableView(), 0);
  EXPECT_EQ(view.messageCount, 1);  // the separator leaves the count as it was
}

TEST_F(SmsTableTest, WhileContactsAreReadTheNameColumnShowsTheNumber) {
  names.names["+4915112345678"] = "Ann";
  startUp(0, 30, {{3, 1, deliverPdu({})}}, {});
  view.boxRow = kBoxLocalInBox;
  control->numberOfRowsInTableView();
  EXPECT_EQ(control->cellText("username", 0), "+4915112345678");
}

TEST_F(SmsTableTest, SelectingUnreadInboxEntriesMarksThemReadOnFile) {
  startUp(1, 30, {{1, 0, deliverPdu({.text = "a"})}, {2, 0, deliverPdu({.text = "b"})}},
          {{5, 0, deliverPdu({})}});
  show(kBoxLocalInBox, {0, 1});
  for (const PlistValue& entry : box(kBoxLocalInBox))
    EXPECT_EQ(messaging::integerAt(*messaging::firstPartOf(entry), messaging::kStat), 1);
  EXPECT_NE(dir.read("smsInBoxData.plist").find("<integer>1</integer>"), std::string::npos);
  EXPECT_EQ(view.messageText, "");  // two rows: nothing shown
  EXPECT_TRUE(view.on(SmsButton::kDelete));
  EXPECT_FALSE(view.on(SmsButton::kReply));
  show(kBoxSimInBox, {0});
  EXPECT_EQ(messaging::integerAt(*messaging::firstPartOf(box(kBoxSimInBox)[0]), messaging::kStat),
            1);
  EXPECT_EQ(view.messageText, "hello");
  EXPECT_EQ(view.sender, "+4915112345678");
  EXPECT_TRUE(view.on(SmsButton::kReply));
  EXPECT_TRUE(view.on(SmsButton::kForward));
}

struct ButtonCase {
  const char* name;
  int row;
  std::vector<int> selection;
  bool sim;
  bool del, save, forward, reply;
};

TEST_F(SmsTableTest, ButtonStatesFollowTheBoxAndTheSelection) {
  const std::string pdu = deliverPdu({});
  startUp(3, 30, {{1, 1, pdu}, {2, 1, pdu}},
          {{1, 1, pdu}, {2, 3, submitPdu("1", "x")}, {3, 2, submitPdu("2", "y")}});
  control->boxes().addToPcDraftBoxWithPhone("1", "d", 1, {1});
  const ButtonCase cases[] = {
      {"inbox, one", kBoxLocalInBox, {0}, true, true, true, true, true},
      {"inbox, two", kBoxLocalInBox, {0, 1}, true, true, true, false, false},
      {"inbox, none", kBoxLocalInBox, {}, true, false, false, false, false},
      {"outbox, one", kBoxSimOutBox, {0}, true, true, true, true, false},
      {"draft, one, computer position", kBoxLocalDraft, {0}, true, true, false, true, false},
      {"inbox, no (U)SIM", kBoxLocalInBox, {0}, false, true, false, false, false},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    control->simEnable(c.sim);
    view.buttons.clear();
    show(c.row, c.selection);
    EXPECT_EQ(view.on(SmsButton::kDelete), c.del);
    EXPECT_EQ(view.on(SmsButton::kSaveTo), c.save);
    EXPECT_EQ(view.on(SmsButton::kForward), c.forward);
    EXPECT_EQ(view.on(SmsButton::kReply), c.reply);
  }
}

TEST_F(SmsTableTest, DeletionsAreBoundToTheirMessagesWhenAnArrivalSwitchesTheView) {
  const std::string pdu = deliverPdu({.text = "sim"});
  startUp(5, 30, {{9, 1, deliverPdu({.text = "local"})}},
          {{1, 1, deliverPdu({.text = "one", .stamp = "240101000000"})},
           {2, 1, deliverPdu({.text = "a", .ref = 8, .seq = 1, .total = 3})},
           {3, 1, deliverPdu({.text = "b", .ref = 8, .seq = 2, .total = 3})},
           {4, 1, deliverPdu({.text = "c", .ref = 8, .seq = 3, .total = 3})},
           {6, 1, deliverPdu({.from = "+111", .text = "kept", .stamp = "230101000000"})}});
  show(kBoxSimInBox, {0, 1});
  ASSERT_EQ(box(kBoxSimInBox).size(), 3u);
  alerts.expectAlert(0, "STRING_SMS_DELETE_CONFIRM_LABEL");
  control->deleteMessage();
  // Last row first; a message's parts last part first.
  EXPECT_EQ(datacard.take(), (std::vector<std::string>{"CPMS SM", "CMGD 1", "CPMS SM", "CMGD 4",
                                                       "CPMS SM", "CMGD 3", "CPMS SM", "CMGD 2"}));
  EXPECT_EQ(control->pendingDeletions(), 4u);
  EXPECT_FALSE(view.boxSelectorEnabled);
  // A message announced just before is read before the answers: the view switches to the
  // local inbox, then each +CPMS "SM" in front of a +CMGD is answered.
  arrive("ME", 7, deliverPdu({.text = "arrived"}));
  EXPECT_EQ(view.boxRow, kBoxLocalInBox);
  datacard.mem1 = "SM";
  for (const std::int32_t index : {4, 3, 2, 1}) answerCmgd(index);
  EXPECT_EQ(box(kBoxLocalInBox).size(), 2u);
  ASSERT_EQ(box(kBoxSimInBox).size(), 1u);
  EXPECT_EQ(messaging::firstPartOf(box(kBoxSimInBox)[0])->stringAt(messaging::kMessagetext),
            "kept");
  EXPECT_EQ(control->simUsed(), 1);
  EXPECT_TRUE(view.boxSelectorEnabled);
  EXPECT_EQ(control->pendingDeletions(), 0u);
}

TEST_F(SmsTableTest, RefusedDeletionKeepsItsMessage) {
  startUp(1, 30, {}, {{3, 1, deliverPdu({})}});
  show(kBoxSimInBox, {0});
  alerts.expectAlert(0);
  control->deleteMessage();
  answerCmgd(3, kResultCmsError);
  EXPECT_EQ(box(kBoxSimInBox).size(), 1u);
  EXPECT_EQ(control->simUsed(), 1);
  EXPECT_TRUE(view.boxSelectorEnabled);
}

TEST_F(SmsTableTest, LocalDeletionRemovesTheSelectedEntriesAndWritesTheFiles) {
  startUp(0, 30,
          {{1, 1, deliverPdu({.text = "alpha", .stamp = "240302000000"})},
           {2, 1, deliverPdu({.text = "beta", .stamp = "240301000000"})}},
          {});
  show(kBoxLocalInBox, {1});
  alerts.expectAlert(1);  // Cancel
  control->deleteMessage();
  EXPECT_EQ(box(kBoxLocalInBox).size(), 2u);
  // A message arriving while the question waits goes to the top and moves the selected row down;
  // the one selected when it was asked still goes, and only it.
  alerts.expectAlert(0, std::nullopt, [this] {
    arrive("ME", 7, deliverPdu({.text = "gamma", .stamp = "240303000000"}));
  });
  control->deleteMessage();
  EXPECT_EQ(box(kBoxLocalInBox).size(), 2u);
  const std::string file = dir.read("smsInBoxData.plist");
  EXPECT_EQ(file.find("beta"), std::string::npos);
  EXPECT_NE(file.find("alpha"), std::string::npos);
  EXPECT_NE(file.find("gamma"), std::string::npos);
}

TEST_F(SmsTableTest, CopiesToTheComputerKeepTheirForm) {
  startUp(3, 30, {},
          {{1, 1, deliverPdu({.text = "in"})},
           {2, 3, submitPdu("123", "out")},
           {3, 2, submitPdu("456", "draft")}});
  for (const int row : {kBoxSimInBox, kBoxSimOutBox, kBoxSimDraft}) {
    show(row, {0});
    alerts.expectAlert(0, "STRING_SMS_SAVEPC_CONFIRM_LABEL");
    control->saveMessage();
  }
  ASSERT_EQ(box(kBoxLocalInBox).size(), 1u);
  ASSERT_EQ(box(kBoxLocalOutBox).size(), 1u);
  EXPECT_NE(messaging::headerOf(box(kBoxLocalOutBox)[0]), nullptr);
  ASSERT_EQ(box(kBoxLocalDraft).size(), 1u);
  EXPECT_EQ(box(kBoxLocalDraft)[0].stringAt(messaging::kMessagetext), "draft");
  EXPECT_EQ(view.boxRow, kBoxLocalDraft);
  EXPECT_EQ(box(kBoxSimInBox).size(), 1u);  // the (U)SIM keeps its copy
}

TEST_F(SmsTableTest, CopyToTheSimWritesEachPartAndWaitsForTheAnswer) {
  startUp(28, 30,
          {{1, 1, deliverPdu({.text = "single", .stamp = "240316000000"})},
           {2, 1, deliverPdu({.text = "x", .ref = 2, .seq = 1, .total = 3})},
           {3, 1, deliverPdu({.text = "y", .ref = 2, .seq = 2, .total = 3})},
           {4, 1, deliverPdu({.text = "z", .ref = 2, .seq = 3, .total = 3})}},
          {});
  // Three parts do not fit in two free locations: nothing is written.
  show(kBoxLocalInBox, {1});
  alerts.expectAlert(0, "STRING_SMS_SAVESIM_CONFIRM_LABEL");
  alerts.expectAlert(0, "Sim card capacity is not enough!");
  control->saveMessage();
  EXPECT_TRUE(datacard.take().empty());
  // One read message fits: written with stat 1, then listed in the (U)SIM inbox.
  show(kBoxLocalInBox, {0});
  view.columnTitles["mobilephone"] = "STRING_SMS_TO_LABEL";
  alerts.expectAlert(0, "STRING_SMS_SAVESIM_CONFIRM_LABEL");
  control->saveMessage();
  EXPECT_EQ(datacard.take(), (std::vector<std::string>{"CMGW 1"}));
  EXPECT_FALSE(view.boxSelectorEnabled);
  auto answer = result(0x010A, kCmdTypeSet);
  setRecord(*answer, AtIntRes{17});
  deliver(std::move(answer));
  ASSERT_EQ(box(kBoxSimInBox).size(), 1u);
  EXPECT_EQ(messaging::integerAt(*messaging::firstPartOf(box(kBoxSimInBox)[0]), messaging::kIndex),
            17);
  EXPECT_EQ(control->simUsed(), 29);
  EXPECT_TRUE(view.boxSelectorEnabled);
  EXPECT_EQ(view.boxRow, kBoxSimInBox);
  // The box that comes up names its senders, whatever the column said before.
  EXPECT_EQ(view.columnTitles["mobilephone"], "STRING_SMS_FROM_LABEL");
}

TEST_F(SmsTableTest, RefusedWritesAreReportedOnceWhenTheSaveEnds) {
  startUp(0, 30,
          {{2, 1, deliverPdu({.text = "x", .ref = 2, .seq = 1, .total = 2})},
           {3, 1, deliverPdu({.text = "y", .ref = 2, .seq = 2, .total = 2})}},
          {});
  show(kBoxLocalInBox, {0});
  alerts.expectAlert(0);
  control->saveMessage();
  EXPECT_EQ(control->pendingWrites(), 2u);
  deliver(result(0x010A, kCmdTypeSet, kResultCmsError));  // +CMS ERROR: 322, memory full
  alerts.expectAlert(0, "STRING_SMS_SAVESIM_FAILED_LABEL");
  deliver(result(0x010A, kCmdTypeSet, kResultCmsError));
  EXPECT_TRUE(box(kBoxSimInBox).empty());
}

TEST_F(SmsTableTest, EntriesWithoutAStorablePduAreRefusedAndTold) {
  startUp(0, 30, {{1, 1, deliverPdu({.text = "fine"})}}, {});
  messaging::PlistValue* part = messaging::valueAt(box(kBoxLocalInBox)[0], messaging::kSmsInfo);
  const struct {
    const char* name;
    std::string pdu;
  } cases[] = {{"odd length", "0791947"},
               {"not hex", "07XY"},
               {"too long", std::string(500, '0')},
               {"centre longer than the PDU", "FF00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messaging::setKey(*part, messaging::kPdu, PlistValue::string(c.pdu));
    show(kBoxLocalInBox, {0});
    alerts.expectAlert(0);
    alerts.expectAlert(0, "STRING_SMS_SAVESIM_UNSTORABLE_LABEL");
    control->saveMessage();
    EXPECT_TRUE(datacard.take().empty());
    EXPECT_TRUE(view.boxSelectorEnabled);
  }
}

struct RecipientCase {
  const char* typed;
  const char* kept;
};

TEST(SmsRecipientsTest, FilterKeepsNumbersAndSeparators) {
  const RecipientCase cases[] = {
      {"12;;34", "12;34"},
      {";12", "12"},
      {"+49 151-23", "+4915123"},
      {"123456789012345678901234567890123456789012345", "1234567890123456789012345678901234567890"},
  };
  for (const RecipientCase& c : cases) EXPECT_EQ(messaging::filterRecipientText(c.typed), c.kept);
  EXPECT_EQ(messaging::splitRecipients("12;;34;"), (std::vector<std::string>{"12", "", "34"}));
  EXPECT_EQ(messaging::appendPickedNumbers("123", {"456", "789"}), "123;456;789;");
  EXPECT_EQ(messaging::appendPickedNumbers("", {"456"}), "456;");
}

struct LayoutCase {
  const char* name;
  std::u16string text;
  bool concat;
  std::vector<int> partSizes;
};

TEST(SmsPartLayoutTest, PartsTakeTheirShareOfTheText) {
  const LayoutCase cases[] = {
      {"300 septets in two", std::u16string(300, u'a'), true, {153, 147}},
      {"160 septets in one", std::u16string(160, u'a'), false, {160}},
      {"100 UCS2 characters", std::u16string(100, u'\u0416'), true, {67, 33}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < c.partSizes.size(); ++i) {
      SmsRecord record{};
      messaging::getMessageContext(record, c.text, static_cast<int>(i), c.concat, {7, 2, 1});
      EXPECT_EQ(record.dataLen, c.partSizes[i]);
      EXPECT_EQ(record.udhi, c.concat ? 1 : 0);
    }
  }
}

TEST(SmsPartLayoutTest, EscapePairCutBetweenPartsGoesToTheLaterPartsText) {
  const std::u16string text = std::u16string(152, u'a') + u"{" + std::u16string(10, u'b');
  SmsRecord first{};
  SmsRecord second{};
  messaging::getMessageContext(first, text, 0, true, {1, 2, 1});
  const std::u16string secondText = messaging::getMessageContext(second, text, 1, true, {1, 2, 2});
  EXPECT_EQ(first.userData[6 + 152], 0x1B);
  EXPECT_EQ(second.userData[6], 0x28);
  EXPECT_EQ(secondText.substr(0, 1), u"{");
}

TEST_F(SmsTableTest, RecipientFieldFilterAndPickerAppend) {
  control->newMessage();
  view.recipients = "12;;3a4";
  control->controlTextDidChange();
  EXPECT_EQ(view.recipients, "12;34");
  control->setTheSearchFieldText({"456"});
  EXPECT_EQ(view.recipients, "12;34;456;");
}

TEST_F(SmsTableTest, ForwardAndReplyFillTheSheetFromTheSelection) {
  startUp(0, 30,
          {{1, 1, deliverPdu({.text = "x\x1b", .ref = 1, .seq = 1, .total = 2})},
           {2, 1, deliverPdu({.text = "(y", .ref = 1, .seq = 2, .total = 2})}},
          {});
  show(kBoxLocalInBox, {0});
  EXPECT_EQ(view.messageText, "x{y");
  control->forwardMessage();
  EXPECT_EQ(view.body, u"x{y");
  EXPECT_EQ(view.recipients, "");
  control->cancel();
  control->replyMessage(true);
  EXPECT_EQ(view.recipients, "+4915112345678;");
  EXPECT_EQ(view.body, u"");
  EXPECT_TRUE(view.composeShown);
}

TEST_F(SmsTableTest, HeaderClickSortsTheShownBoxAndAlternates) {
  startUp(0, 30,
          {{1, 1, deliverPdu({.text = "old", .stamp = "240101000000"})},
           {2, 1, deliverPdu({.text = "new", .stamp = "240301000000"})}},
          {});
  view.boxRow = kBoxLocalInBox;
  control->tableView_didClickTableColumn("date");
  EXPECT_EQ(view.indicators["date"], "NSAscendingSortIndicator");
  EXPECT_EQ(control->cellText("text", 0), "new");
  control->tableView_didClickTableColumn("date");
  EXPECT_EQ(view.indicators["date"], "NSDescendingSortIndicator");
  EXPECT_EQ(control->cellText("text", 0), "old");
  control->tableView_didClickTableColumn("stat");
  EXPECT_TRUE(view.indicators.empty());
  EXPECT_EQ(control->cellText("text", 0), "old");
}

// Header clicks after the page's own changes (a listing, arrivals, reading, a deletion) order the
// entries as they are now, as the same sort of a copy of them does.
TEST_F(SmsTableTest, HeaderClicksAfterArrivalsAndDeletionsSortTheCurrentEntries) {
  startUp(0, 30,
          {{1, 1, deliverPdu({.from = "+492", .text = "b", .stamp = "240201000000"})},
           {2, 1, deliverPdu({.from = "+491", .text = "a", .stamp = "240101000000"})},
           {3, 1,
            deliverPdu({.from = "+493",
                        .text = "p2",
                        .stamp = "240105000000",
                        .ref = 4,
                        .seq = 2,
                        .total = 2})}},
          {});
  messaging::SmsListSorter reference;
  const auto click = [this, &reference](std::string_view key) {
    SCOPED_TRACE(key);
    messaging::SmsBoxStore::Array copy = box(kBoxLocalInBox);
    reference.compareWithIdentifier_withList(key, copy, false);
    control->tableView_didClickTableColumn(key);
    const messaging::SmsBoxStore::Array& shown = *control->boxes().box(kBoxLocalInBox);
    EXPECT_EQ(shown, copy);
    const std::vector<messaging::SmsEntryKeys>& kept = control->boxes().keysOfBox(kBoxLocalInBox);
    ASSERT_EQ(kept.size(), shown.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
      EXPECT_EQ(kept[i], messaging::SmsBoxStore::keysOf(shown[i], false)) << i;
  };
  show(kBoxLocalInBox, {});
  click("date");
  click("mobilephone");
  arrive("ME", 4, deliverPdu({.from = "+490", .text = "c", .stamp = "240301000000"}));
  click("date");
  arrive(
      "ME", 5,
      deliverPdu(
          {.from = "+493", .text = "p1", .stamp = "240501000000", .ref = 4, .seq = 1, .total = 2}));
  click("date");
  click("mobilephone");
  show(kBoxLocalInBox, {0});
  click("date");
  alerts.expectAlert(0);
  control->deleteMessage();
  click("date");
  click("mobilephone");
  EXPECT_EQ(box(kBoxLocalInBox).size(), 3u);
}

}  // namespace
}  // namespace smstest
