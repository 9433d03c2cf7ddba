#include "messaging/codec/pdu_decoder.h"
#include "messaging/sms_flat_draft.h"
#include "sms_control_fixture.h"

namespace smstest {
namespace {

using messaging::kBoxLocalDraft;
using messaging::kBoxLocalOutBox;
using messaging::kBoxSimDraft;

class SmsSendTest : public SmsControlTest {
 protected:
  SmsSendTest() { startUp(0, 30, {}, {}); }

  void compose(const std::string& recipients, const std::u16string& text) {
    control->newMessage();
    view.recipients = recipients;
    view.body = text;
  }

  // Answers the part in flight, then lets the two-second pause pass.
  void answerCmgs(std::uint8_t code = kResultOk) {
    deliver(result(0x0108, kCmdTypeSet, code));
    loop.advance(2000);
  }

  struct SentPart {
    std::string to;
    int seq;
    int total;
    int ref;
    bool report;
  };
  SentPart decoded(std::size_t i) const {
    SmsRecord r{};
    EXPECT_GE(DecodePdu_Submit(datacard.cmgs.at(i).pdu, &r), 0);
    const bool report =
        (std::stoul(std::string(datacard.cmgs.at(i).pdu).substr(16, 2), nullptr, 16) & 0x20) != 0;
    return {r.address, r.seqNum, r.totalNum, r.refIndex, report};
  }
};

TEST_F(SmsSendTest, ThreePartsToTwoRecipientsShareOneReference) {
  host.concatRef = 255;
  host.concatOneReport = true;
  host.deliveryReport = 1;
  compose("111;222", std::u16string(400, u'a'));
  control->sendMessage();
  EXPECT_FALSE(view.composeShown);
  EXPECT_EQ(host.concatRef, 0);
  for (int i = 0; i < 6; ++i) answerCmgs();
  ASSERT_EQ(datacard.cmgs.size(), 6u);
  const int seqs[] = {1, 2, 3, 1, 2, 3};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const SentPart part = decoded(i);
    EXPECT_EQ(part.to, i < 3 ? "111" : "222");
    EXPECT_EQ(part.seq, seqs[i]);
    EXPECT_EQ(part.total, 3);
    EXPECT_EQ(part.ref, 0);
    EXPECT_EQ(part.report, seqs[i] == 3);  // one report per message
  }
  EXPECT_EQ(box(kBoxLocalOutBox).size(), 2u);
  EXPECT_EQ(msgboxtest::seqNums(box(kBoxLocalOutBox)[0]), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(view.sendingText, "Send succeed: 6, Failed: 0, Cancelled: 0");
  EXPECT_TRUE(view.sendingButtonEnabled);
}

TEST_F(SmsSendTest, FailedPartLeavesOneDraftForItsRecipient) {
  compose("111;222", std::u16string(400, u'a'));
  control->sendMessage();
  answerCmgs();
  answerCmgs(kResultCmsError);
  for (int i = 0; i < 4; ++i) answerCmgs();
  ASSERT_EQ(box(kBoxLocalDraft).size(), 1u);
  EXPECT_EQ(box(kBoxLocalDraft)[0].stringAt(messaging::kMobilephone), "111");
  EXPECT_EQ(box(kBoxLocalDraft)[0].stringAt(messaging::kStat), "3/3");
  EXPECT_EQ(view.sendingText, "Send succeed: 5, Failed: 1, Cancelled: 0");
}

TEST_F(SmsSendTest, CancelAfterTheFirstRecipientKeepsTheRestAsDrafts) {
  compose("111;222", u"short");
  control->sendMessage();
  deliver(result(0x0108, kCmdTypeSet));
  EXPECT_TRUE(view.sendingButtonEnabled);  // the recipient's last part is answered
  control->endSendSmsInfoWindow();
  loop.advance(2000);
  EXPECT_EQ(datacard.cmgs.size(), 1u);
  ASSERT_EQ(box(kBoxLocalDraft).size(), 1u);
  EXPECT_EQ(box(kBoxLocalDraft)[0].stringAt(messaging::kMobilephone), "222");
  EXPECT_EQ(view.sendingText, "Send succeed: 1, Failed: 0, Cancelled: 1");
}

TEST_F(SmsSendTest, StateChangeMidSendStopsItAndKeepsTheText) {
  compose("111;222", std::u16string(200, u'b'));
  control->sendMessage();
  control->NetCardStatusChanged(1);
  deliver(result(0x0108, kCmdTypeSet, kResultTimeout));  // the part in flight, answered late
  loop.advance(10000);
  EXPECT_EQ(datacard.cmgs.size(), 1u);
  ASSERT_EQ(box(kBoxLocalDraft).size(), 2u);
  EXPECT_EQ(box(kBoxLocalDraft)[0].stringAt(messaging::kMessagetext), std::string(200, 'b'));
  EXPECT_FALSE(control->sending());
}

TEST_F(SmsSendTest, GoingMidSendAndMidRetryLeavesNoTimerBehind) {
  compose("111", std::u16string(200, u'b'));
  control->sendMessage();
  deliver(result(0x0108, kCmdTypeSet));  // the first of two parts: a pause before the next
  auto refused = result(0x0103, kCmdTypeSet, kResultCmsError);
  control->PostProcAtRes(refused.get());  // resent from a timer
  ASSERT_EQ(loop.timerCount(), 2u);
  view.control = nullptr;
  control.reset();
  EXPECT_EQ(loop.timerCount(), 0u);
  loop.advance(5000);
  EXPECT_EQ(datacard.cmgs.size(), 1u);
  EXPECT_EQ(datacard.resends, 0);
}

TEST_F(SmsSendTest, NotReadyRefusesTheSendAndKeepsTheSheet) {
  control->NetCardStatusChanged(1);
  compose("111", u"kept");
  alerts.expectAlert(0, "STRING_SMS_SEND_NOT_READY_LABEL");
  control->sendMessage();
  EXPECT_TRUE(view.composeShown);
  EXPECT_EQ(view.body, u"kept");
  EXPECT_TRUE(datacard.cmgs.empty());
}

TEST_F(SmsSendTest, EmptyRecipientsOrTextAreAskedAbout) {
  compose("  ", u"x");
  alerts.expectAlert(0, "STRING_SMS_NULLREV_WARNING_LABEL");
  control->sendMessage();
  compose("111", u"");
  alerts.expectAlert(1, "STRING_SMS_NOTEXT_WARNING_LABEL");
  control->sendMessage();
  EXPECT_TRUE(datacard.cmgs.empty());
  alerts.expectAlert(0, "STRING_SMS_NOTEXT_WARNING_LABEL");
  control->sendMessage();
  ASSERT_EQ(datacard.cmgs.size(), 1u);
}

TEST_F(SmsSendTest, EmptyRecipientPieceFailsWithoutReachingTheModem) {
  compose("111;;222;", u"hi");
  control->sendMessage();
  answerCmgs();
  loop.advance(2000);
  answerCmgs();
  EXPECT_EQ(datacard.cmgs.size(), 2u);
  ASSERT_EQ(box(kBoxLocalDraft).size(), 1u);
  EXPECT_EQ(box(kBoxLocalDraft)[0].stringAt(messaging::kMobilephone), "");
  EXPECT_EQ(view.sendingText, "Send succeed: 2, Failed: 1, Cancelled: 0");
}

TEST_F(SmsSendTest, SentDraftIsRemovedByIdentityNotByRow) {
  control->boxes().addToPcDraftBoxWithPhone("111", "first", 1, {1});
  control->boxes().addToPcDraftBoxWithPhone("222", "second", 1, {2});
  view.boxRow = kBoxLocalDraft;
  view.selection = {1};
  control->tableView_shouldSelectRow(1);
  control->userDoubleClickMsgList(1);
  EXPECT_EQ(view.recipients, "222");
  EXPECT_EQ(view.body, u"second");
  control->sendMessage();
  // The view moved meanwhile: a new draft at the top, another row selected.
  control->boxes()
      .boxList(kBoxLocalDraft)
      ->insert(control->boxes().boxList(kBoxLocalDraft)->begin(),
               messaging::makeFlatDraft("333", "333", "third", {3}, ""));
  view.selection = {0};
  answerCmgs();
  std::vector<std::string> left;
  for (const PlistValue& d : box(kBoxLocalDraft))
    left.push_back(d.stringAt(messaging::kMessagetext));
  EXPECT_EQ(left, (std::vector<std::string>{"third", "first"}));
}

TEST_F(SmsSendTest, SimDraftSentIsDeletedFromTheSim) {
  startUp(1, 30, {}, {{9, 2, [] {
                         SmsRecord r{};
                         std::strcpy(r.address, "555");
                         std::strcpy(reinterpret_cast<char*>(r.userData), "sim draft");
                         r.dataLen = 9;
                         char pdu[400];
                         EncodePdu_Submit(&r, pdu, sizeof pdu);
                         return std::string(pdu);
                       }()}});
  view.boxRow = kBoxSimDraft;
  view.selection = {0};
  control->tableView_shouldSelectRow(0);
  control->userDoubleClickMsgList(0);
  EXPECT_EQ(view.recipients, "555");
  control->sendMessage();
  datacard.take();
  deliver(result(0x0108, kCmdTypeSet));
  EXPECT_EQ(datacard.take(), (std::vector<std::string>{"CPMS SM", "CMGD 9"}));
  EXPECT_TRUE(box(kBoxSimDraft).empty());
}

TEST_F(SmsSendTest, SaveAsDraftReplacesTheDraftItCameFrom) {
  control->boxes().addToPcDraftBoxWithPhone("111", "old text", 1, {1});
  view.boxRow = kBoxLocalDraft;
  view.selection = {0};
  control->tableView_shouldSelectRow(0);
  control->userDoubleClickMsgList(0);
  view.recipients = "111;222";
  view.body = u"new text";
  control->saveMessageToDraft();
  ASSERT_EQ(box(kBoxLocalDraft).size(), 2u);
  EXPECT_EQ(box(kBoxLocalDraft)[0].stringAt(messaging::kMessagetext), "new text");
  EXPECT_EQ(view.boxRow, kBoxLocalDraft);
  EXPECT_FALSE(view.composeShown);
}

}  // namespace
}  // namespace smstest
