// Sending a composed text part by part, recipient by recipient, and saving drafts.
#include <cstring>

#include "messaging/codec/message_split.h"
#include "messaging/codec/pdu_encoder.h"
#include "messaging/codec/ucs2_text.h"
#include "messaging/localised_text.h"
#include "messaging/smsControl.h"
#include "messaging/sms_entry.h"
#include "messaging/sms_recipients.h"
#include "platform/alert_presenter.h"
#include "platform/log.h"

namespace msg = messaging;
using messaging::localized;

namespace {

// Pause between the result of one part and the sending of the next.
constexpr std::int64_t kNextPartDelayMs = 2000;

platform::AlertPresenter& alerts() { return platform::AlertPresenter::current(); }

// Cuts the text to fit and ends it with a zero: 10 characters in an 8-byte field keep the first 7.
// The size must be at least 1, since size - 1 would wrap around at 0.
void copyField(char* field, std::size_t size, const std::string& text) {
  const std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

// At least 1, so an empty text still counts as one part and the totals multiplied by this number
// do not become 0.
int partCountOf(const std::u16string& text) {
  return std::max(msg::splitMessageText(text).partCount, 1);
}

// The PDU octets after the service-centre part, whose length is the text's first octet.
std::int32_t pduLength(const char* hex, int hexLength) {
  // Two hex digits make one octet. 54 digits starting with "07" give 27 - 7 - 1 = 19; starting
  // with "00", they give 27 - 0 - 1 = 26.
  unsigned smsc = 0;
  if (hexLength >= 2) std::sscanf(hex, "%2x", &smsc);
  return hexLength / 2 - static_cast<std::int32_t>(smsc) - 1;
}

// What identifies a draft in its box when the box may have changed around it.
bool sameDraft(const msg::PlistValue& a, const msg::PlistValue& b) {
  // An entry with a header keeps its fields in its first part, while a flat local draft carries
  // them itself.
  const msg::PlistValue* partA = msg::headerOf(a) != nullptr ? msg::firstPartOf(a) : &a;
  const msg::PlistValue* partB = msg::headerOf(b) != nullptr ? msg::firstPartOf(b) : &b;
  if (partA == nullptr || partB == nullptr) return false;
  // Entries with headers are matched by storage index and PDU together, since an index alone may
  // have been given to another message meanwhile. Flat drafts are matched by number, text and
  // date.
  if (msg::headerOf(a) != nullptr) {
    return msg::headerOf(b) != nullptr &&
           msg::integerAt(*partA, msg::kIndex) == msg::integerAt(*partB, msg::kIndex) &&
           partA->stringAt(msg::kPdu) == partB->stringAt(msg::kPdu);
  }
  return a.stringAt(msg::kMobilephone) == b.stringAt(msg::kMobilephone) &&
         a.stringAt(msg::kMessagetext) == b.stringAt(msg::kMessagetext) &&
         msg::dateMicros(msg::dateAt(a, msg::kDate)) == msg::dateMicros(msg::dateAt(b, msg::kDate));
}

}  // namespace

// Runs every check before anything is changed, so a refused send returns with the sheet and its
// draft origin untouched.
void smsControl::sendMessage() {
  const std::string recipients = m_view.recipientText();
  if (msg::isUnValidCharWithSendNumString(recipients)) {
    alerts().run(localized("STRING_WARNING_LABEL"), localized("STRING_SMS_NULLREV_WARNING_LABEL"),
                 {localized("STRING_OK_LABEL")});
    return;
  }
  if (m_view.bodyText().empty()) {
    // The answer is the position of the button: 0 is OK and goes on with a single space as the
    // text, anything else goes back to the sheet.
    const int answer = alerts().run(
        localized("STRING_WARNING_LABEL"), localized("STRING_SMS_NOTEXT_WARNING_LABEL"),
        {localized("STRING_OK_LABEL"), localized("STRING_CANCEL_LABEL")});
    if (answer != 0) return;
    m_view.setBodyText(u" ");
  }
  // Outside the ready state nothing could go out: the sheet stays open with what was typed.
  if (m_nNetCardStatus != 12) {
    alerts().run(localized("STRING_WARNING_LABEL"), localized("STRING_SMS_SEND_NOT_READY_LABEL"),
                 {localized("STRING_OK_LABEL")});
    return;
  }
  // The draft origin is handed over before the two lines below clear it; the send needs it to
  // remove the draft later.
  startSend(msg::splitRecipients(recipients), m_view.bodyText(),
            isDraftSms ? m_composeDraft : std::nullopt);
  isDraftSms = false;
  m_composeDraft.reset();
  curModule = "SMS";
}

// Sets up m_send for all recipients and sends the first part to the first one. The rest is driven
// by results: ProcSendResult records a part and starts the timer, and delaySendStatus moves on to
// the next.
void smsControl::startSend(std::vector<std::string> recipients, std::u16string text,
                           std::optional<DraftOrigin> draft) {
  // Must come before m_send is replaced, because the timer's handle is kept in it; a step left
  // waiting would otherwise advance the new send.
  m_timers.cancel(m_send.delayTimer);
  m_send = SendState{};
  m_send.active = true;
  m_send.phone_receive = std::move(recipients);
  // Each recipient counts as successful until one of its parts fails; a later good part does not
  // set it back.
  m_send.sendRsltToPhone.assign(m_send.phone_receive.size(), true);
  m_send.text = std::move(text);
  m_send.packNum = partCountOf(m_send.text);
  m_send.draft = std::move(draft);
  m_view.setSendingButton(localized("STRING_CANCEL_LABEL"), false);
  if (m_send.packNum > 1) {
    // The reference ties the parts of one message together and takes one octet: 41 stored gives
    // 42, 255 wraps to 0, and none stored starts at 0. It is saved before sending, so the next
    // long message gets another one. All recipients of this message share it.
    const std::optional<int> stored = m_host.GlobalGetSmsConcatRefIdx();
    const auto reference = static_cast<std::uint8_t>(stored ? (*stored + 1) & 0xFF : 0);
    m_host.GlobalSaveSmsConcatRefIdx(reference);
    m_send.curConcatSms = {reference, static_cast<std::uint8_t>(m_send.packNum), 1};
  }
  // Has to be settled before front() is called below, which needs at least one recipient.
  if (m_send.phone_receive.empty()) {
    m_send.active = false;
    return;
  }
  m_view.endComposeSheet();
  SmsRecord record{};
  setSendSmsParam_WithTPA(record, m_send.phone_receive.front());
  MSG_SendSIMSms(record);
}

// Fills the record for the part m_send points at and returns that part's text. It runs once before
// sending and again in ProcSendResult, which gets the same part because the counters move only in
// delaySendStatus.
std::u16string smsControl::setSendSmsParam_WithTPA(SmsRecord& record,
                                                   const std::string& recipient) {
  // Clears the record bytewise, so SmsRecord must stay plain data without members that own memory.
  std::memset(&record, 0, sizeof record);
  const bool concat = m_send.packNum > 1;
  const msg::tagConcatSms& ref = m_send.curConcatSms;
  // With one report per long message, only the last part asks for it: of three parts, 1 and 2 stay
  // quiet and 3 carries the flag, provided reports are switched on.
  const bool quiet = m_host.isConcatOneReport() && concat && ref.seqNum != ref.totalNum;
  record.reportFlag = !quiet && m_host.TMSG_GetdeliverReprt() != 0 ? 1 : 0;
  record.vp = m_host.TMSG_GetSMValidPeriod();
  copyField(record.sca, sizeof record.sca, m_host.TMSG_GetMessageCenter());
  copyField(record.address, sizeof record.address, recipient);
  std::u16string part =
      msg::getMessageContext(record, m_send.text, m_send.continueSMSCount, concat, ref);
  // getMessageContext has set the coding by now; any value but 0 is sent as 8, the code for UCS-2.
  if (record.dcs != 0) record.dcs = 8;
  // continueSMSCount starts at 0, so with three parts the last one is number 2.
  m_send.continueSMSEnd = m_send.continueSMSCount == m_send.packNum - 1;
  return part;
}

// Needs messageSendCount to be a valid position in phone_receive. The counter, such as "(2/3)",
// appears only for a text of several parts.
std::string smsControl::sendingLine(const std::string& status) {
  const std::string& recipient = m_send.phone_receive[m_send.messageSendCount];
  std::string counter;
  if (m_send.packNum > 1) {
    counter = "(" + std::to_string(m_send.curConcatSms.seqNum) + "/" +
              std::to_string(m_send.curConcatSms.totalNum) + ")";
  }
  return localized("STRING_SMS_SENDTO_LABEL") + searchNameAtPhoneBookFromSms(recipient) + counter +
         "," + status;
}

// Encodes one part and queues it for the modem. A part that cannot be encoded goes straight to
// ProcSendResult as failed, so the send moves on without waiting for a reply.
void smsControl::MSG_SendSIMSms(SmsRecord& record) {
  platform::logLine("SMS SEND CMGS");
  _AT_CMGS_SET_CMD_PARA_T para{};
  const int hexLength = EncodePdu_Submit(&record, para.pdu, sizeof para.pdu);
  m_view.setSendingText(sendingLine(localized("STRING_SMS_SENDING_LABEL")));
  if (hexLength < 0 || record.address[0] == '\0') {
    // No recipient, or one no PDU can carry: that part fails without reaching the modem.
    platform::logLine("SMS SEND CMGS: the part cannot be encoded");
    ProcSendResult(0);
    return;
  }
  para.length = pduLength(para.pdu, hexLength);
  platform::logLine("para.length = %d, nSmscLength = %d", para.length,
                    hexLength / 2 - para.length - 1);
  platform::logLine("Delivery Report is %d", m_host.TMSG_GetdeliverReprt());
  // The state may have changed since the send began or since the last part; what is left is then
  // kept as drafts.
  if (m_nNetCardStatus != 12) {
    procRemoveWhenSendSMS();
    return;
  }
  m_datacard.addSmsCMGS_WithModuleId_withPara(kModuleSms, &para);
  // Marks that a reply is due; ProcATCMGSResponse drops a reply that comes without this mark.
  m_send.partInFlight = true;
  // During a call the part still goes out, only the panel is not opened.
  if (m_host.hasModuleWith("call") && m_host.getCallState() != 0) {
    platform::logLine("calling..");
  } else {
    m_view.beginSendingPanel();
  }
}

void smsControl::ProcATCMGSResponse(const _BK_AT_RES_T* res) {
  platform::logLine("CMGS Res");
  // A send ended while its part was out has nothing to record.
  if (!m_send.active || !m_send.partInFlight) return;
  // Cleared before the result is handled, so a second reply to the same part is not counted twice.
  m_send.partInFlight = false;
  ProcSendResult(res->Result == kResultOk ? 1 : 0);
}

// Records one part: it counts it, files a sent part in the outbox, turns a failed recipient into a
// draft, and then ends the send or schedules the next part.
void smsControl::ProcSendResult(int result) {
  const bool concat = m_send.packNum > 1;
  const bool lastPart = !concat || m_send.curConcatSms.seqNum == m_send.curConcatSms.totalNum;
  m_view.setSendingButton(localized("STRING_CANCEL_LABEL"), lastPart);
  // A reference into phone_receive, which procRemoveWhenSendSMS empties; it must not be used after
  // that call below.
  const std::string& recipient = m_send.phone_receive[m_send.messageSendCount];
  SmsRecord record{};
  const std::u16string partText = setSendSmsParam_WithTPA(record, recipient);
  char pdu[512] = {};
  if (EncodePdu_Submit(&record, pdu, sizeof pdu) < 0) pdu[0] = '\0';
  msg::PlistValue header = msg::PlistValue::dict();
  msg::setKey(header, msg::kMobilephone, msg::PlistValue::string(recipient));
  msg::PlistValue part = msg::PlistValue::dict();
  msg::setKey(part, msg::kMobilephone, msg::PlistValue::string(recipient));
  msg::setKey(part, msg::kMessagetext, msg::PlistValue::string(msg::ucs2ToUtf8(partText)));
  msg::setKey(part, msg::kDcs, msg::PlistValue::integer(record.dcs));
  msg::setKey(part, msg::kPdu, msg::PlistValue::string(pdu));
  // The reference, total and sequence number are stored only for a text of several parts; a single
  // message has none of these keys.
  if (concat) {
    msg::setKey(header, msg::kRefIndex, msg::PlistValue::integer(m_send.curConcatSms.refIndex));
    msg::setKey(header, msg::kTotalNum, msg::PlistValue::integer(m_send.curConcatSms.totalNum));
    msg::setKey(part, msg::kSeqNum, msg::PlistValue::integer(m_send.curConcatSms.seqNum));
  }
  // A failed part does not stop the others: the remaining parts of the same recipient are still
  // sent.
  if (result != 1) {
    ++m_send.messageSendFailedCount;
    m_send.sendRsltToPhone[m_send.messageSendCount] = false;
    m_view.setSendingText(sendingLine(localized("STRING_FAILED_LABEL")) + ".");
  } else {
    ++m_send.messageSendOkCount;
    msg::setKey(part, msg::kStat, msg::PlistValue::integer(msg::kStatStoredSent));
    msg::PlistValue entry = msg::PlistValue::dict();
    msg::setKey(entry, msg::kConcatSmsFlag, msg::PlistValue::boolean(concat));
    msg::setKey(entry, msg::kConcatSmsInfo, std::move(header));
    msg::setKey(entry, msg::kSmsInfo, std::move(part));
    // Each sent part is merged and written at once, so parts already sent are in the outbox even
    // if the send breaks off later.
    m_boxes.procViewListWithReadList_WithBox_WithWay({entry}, msg::kBoxLocalOutBox, "ME");
    writeBox(msg::kBoxLocalOutBox);
    m_view.setSendingText(sendingLine(localized("STRING_SUCCESS_LABEL")) + ".");
  }
  // The draft goes with the first result, good or bad. If the recipient has failed, the lines
  // below store its text again as a new draft.
  if (m_send.draft) removeSentDraft();
  // Waiting for the last part gives one draft with the whole text, however many parts have failed.
  if (!m_send.sendRsltToPhone[m_send.messageSendCount] && lastPart) {
    addDraft(recipient, m_send.text);
    writeBox(msg::kBoxLocalDraft);
  }
  // One result is expected per part and recipient: two recipients with three parts each end the
  // send at the sixth.
  const int total = static_cast<int>(m_send.phone_receive.size()) * m_send.packNum;
  if (m_send.messageSendOkCount + m_send.messageSendFailedCount >= total) {
    finishSendPanel();
    m_view.deselectTable();
  } else if (m_nNetCardStatus == 12) {
    m_send.delayTimer = m_timers.after(kNextPartDelayMs, [this] {
      // The timer has fired, so its handle is dropped before the next step can set a new one.
      m_send.delayTimer = platform::kNoTimer;
      delaySendStatus();
    });
  } else {
    procRemoveWhenSendSMS();
  }
  m_view.reloadTable();
}

void smsControl::finishSendPanel() {
  m_view.endSendingPanel();
  m_view.setSendingText(std::string());
  m_view.setSendingButton(localized("STRING_OK_LABEL"), true);
  if (m_nNetCardStatus == 12) m_view.beginSendingPanel();
  // The summary reads the counters, so it must be built before they are set to 0 below.
  m_view.setSendingText(summaryText());
  m_send.messageSendOkCount = 0;
  m_send.messageSendFailedCount = 0;
  m_send.active = false;
}

// Takes the send one part further when the pause is over. A cancellation is acted on here and not
// earlier, so a part already with the modem is still recorded.
void smsControl::delaySendStatus() {
  if (!m_send.active) return;
  if (m_send.cancelSendFlag) {
    for (std::size_t i = m_send.messageSendCount + 1; i < m_send.phone_receive.size(); ++i) {
      addDraft(m_send.phone_receive[i], m_send.text);
      writeBox(msg::kBoxLocalDraft);
    }
    m_view.setSendingButton(localized("STRING_OK_LABEL"), true);
    if (m_nNetCardStatus == 12) {
      if (m_host.hasModuleWith("call") && m_host.getCallState() != 0) {
        platform::logLine("calling..");
      } else {
        m_view.beginSendingPanel();
      }
    }
    m_view.setSendingText(summaryText());
    m_send.active = false;
    m_view.reloadTable();
    return;
  }
  if (m_nNetCardStatus != 12) {
    procRemoveWhenSendSMS();
    return;
  }
  m_view.setSendingButton(localized("STRING_CANCEL_LABEL"), false);
  // continueSMSEnd was set when the last part was prepared: if that was the final one, the next
  // recipient starts at part 0, otherwise the same recipient gets the next part.
  if (m_send.continueSMSEnd) {
    ++m_send.messageSendCount;
    m_send.continueSMSCount = 0;
    m_send.continueSMSEnd = false;
  } else {
    ++m_send.continueSMSCount;
  }
  msg::tagConcatSms& ref = m_send.curConcatSms;
  // Keeps the number in step with continueSMSCount: with three parts it runs 1, 2, 3 and then 3 %
  // 3 + 1 = 1 for the next recipient.
  if (m_send.packNum > 1) ref.seqNum = static_cast<std::uint8_t>(ref.seqNum % ref.totalNum + 1);
  if (m_send.messageSendCount >= m_send.phone_receive.size()) {
    m_send.active = false;
    return;
  }
  SmsRecord record{};
  setSendSmsParam_WithTPA(record, m_send.phone_receive[m_send.messageSendCount]);
  MSG_SendSIMSms(record);
}

// Closes the panel and only raises the flag; the send itself stops at the next delaySendStatus.
void smsControl::endSendSmsInfoWindow() {
  m_send.cancelSendFlag = true;
  m_view.endSendingPanel();
  m_view.setSendingText(std::string());
}

// Ends a send when the card is no longer ready: the current recipient and all after it get the
// whole text as a draft, even if some of the current one's parts went out.
void smsControl::procRemoveWhenSendSMS() {
  if (!m_send.active) return;
  m_timers.cancel(m_send.delayTimer);
  for (std::size_t i = m_send.messageSendCount; i < m_send.phone_receive.size(); ++i)
    addDraft(m_send.phone_receive[i], m_send.text);
  writeBox(msg::kBoxLocalDraft);
  const int total = static_cast<int>(m_send.phone_receive.size()) * m_send.packNum;
  // Everything not sent counts as failed and nothing as cancelled: two recipients with three parts
  // and 2 sent parts give 4 failed.
  m_send.messageSendFailedCount = total - m_send.messageSendOkCount;
  std::string summary;
  if (m_host.sendSmsResultInfo()) {
    summary = msg::formatText(localized("Send succeed: %d, Failed: %d, Canceled: %d"),
                              {std::to_string(m_send.messageSendOkCount),
                               std::to_string(m_send.messageSendFailedCount), "0"});
  } else {
    summary = localized("STRING_SMS_SENDSUCCESS_LABEL") + " " +
              std::to_string(m_send.messageSendOkCount) + "," + localized("STRING_FAILED_LABEL") +
              " : " + std::to_string(m_send.messageSendFailedCount) + "," +
              localized("STRING_CANCEL_LABEL") + " : 0";
  }
  m_view.setSendingButton(localized("STRING_OK_LABEL"), true);
  m_view.beginSendingPanel();
  m_view.setSendingText(summary);
  m_send.messageSendOkCount = 0;
  m_send.messageSendFailedCount = 0;
  // Emptied last, since both the drafts and the total above are taken from this list.
  m_send.phone_receive.clear();
  m_send.active = false;
}

// What was neither sent nor failed counts as cancelled: three recipients with two parts make 6, so
// 3 sent and 1 failed leave 2. It must be called before the counters are cleared.
std::string smsControl::summaryText() const {
  const int total = static_cast<int>(m_send.phone_receive.size()) * m_send.packNum;
  const int sent = m_send.messageSendOkCount;
  const int failed = m_send.messageSendFailedCount;
  const std::string counts[] = {std::to_string(sent), std::to_string(failed),
                                std::to_string(total - failed - sent)};
  if (m_host.sendSmsResultInfo()) {
    return msg::formatText(localized("Send succeed: %d, Failed: %d, Cancelled: %d"),
                           {counts[0], counts[1], counts[2]});
  }
  return localized("STRING_SMS_SENDSUCCESS_LABEL") + counts[0] + "," +
         localized("STRING_FAILED_LABEL") + ":" + counts[1] + "," +
         localized("STRING_CANCEL_LABEL") + ":" + counts[2];
}

void smsControl::removeSentDraft() {
  // Callers must check that a draft is set. It is moved out and reset first, so the later results
  // of the same send do not look for it again.
  const DraftOrigin draft = std::move(*m_send.draft);
  m_send.draft.reset();
  msg::SmsBoxStore::Array& list = *m_boxes.boxList(draft.box);
  const auto it = std::find_if(list.begin(), list.end(), [&draft](const msg::PlistValue& e) {
    return sameDraft(e, draft.entry);
  });
  if (it == list.end()) return;  // already gone, by a deletion or a new listing
  // Each part of a (U)SIM draft has its own storage place and needs its own deletion. They are
  // queued before the erase below, which makes the iterator invalid.
  if (draft.box == msg::kBoxSimDraft) {
    if (const msg::PlistValue::Array* parts = msg::partArrayOf(*it)) {
      for (const msg::PlistValue& part : *parts)
        queueSimDeletion(static_cast<std::int32_t>(msg::integerAt(part, msg::kIndex)));
    } else if (const msg::PlistValue* part = msg::firstPartOf(*it)) {
      queueSimDeletion(static_cast<std::int32_t>(msg::integerAt(*part, msg::kIndex)));
    }
  }
  list.erase(it);
  writeBox(msg::kBoxLocalDraft);
}

// Counts the parts afresh from the text. Each caller follows with writeBox, once its draft or
// group of drafts is added.
void smsControl::addDraft(const std::string& recipient, const std::u16string& text) {
  m_boxes.addToPcDraftBoxWithPhone(recipient, msg::ucs2ToUtf8(text), partCountOf(text),
                                   m_host.now());
}

// Stores the composed text as one draft per recipient, all written together at the end.
void smsControl::keepComposeAsDrafts() {
  const std::string recipients = m_view.recipientText();
  const std::u16string text = m_view.bodyText();
  if (isDraftSms && m_composeDraft && m_composeDraft->box == msg::kBoxLocalDraft) {
    // The draft the sheet was opened from is replaced; a (U)SIM draft keeps its (U)SIM copy.
    msg::SmsBoxStore::Array& drafts = *m_boxes.boxList(msg::kBoxLocalDraft);
    const auto it = std::find_if(drafts.begin(), drafts.end(), [this](const msg::PlistValue& e) {
      return sameDraft(e, m_composeDraft->entry);
    });
    if (it != drafts.end()) drafts.erase(it);
  }
  isDraftSms = false;
  m_composeDraft.reset();
  // An empty recipient field is passed on as a single space, so the splitter does not get an empty
  // string.
  for (const std::string& recipient :
       msg::splitRecipients(recipients.empty() ? std::string(" ") : recipients)) {
    addDraft(recipient, text);
  }
  writeBox(msg::kBoxLocalDraft);
}

// The draft is stored before the local draft box is shown and the table reloaded, so it appears in
// the list at once.
void smsControl::saveMessageToDraft() {
  emptyMessageView();
  m_view.endComposeSheet();
  keepComposeAsDrafts();
  m_view.selectSaveAtPos(0);
  setPosAtPcOrSim();
  showBoxRow(msg::kBoxLocalDraft);
  m_view.reloadTable();
  m_view.deselectTable();
}
