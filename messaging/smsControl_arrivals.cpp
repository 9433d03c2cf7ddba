// New messages (+CMTI), delivery reports (+CDSI), replace-type messages and the notices.
#include <cstring>

#include "atengine/at_res_paras.h"
#include "messaging/codec/pdu_decoder.h"
#include "messaging/localised_text.h"
#include "messaging/smsControl.h"
#include "messaging/sms_entry.h"
#include "platform/log.h"

namespace msg = messaging;
using messaging::localized;
using messaging::SmsPanel;

namespace {

constexpr std::size_t kReportTimeLength = 19;  // "2007-06-04 23:30:30"

// TS 23.040 §9.2.3.9: replace short message types 1 to 7 are 0x41 to 0x47.
int replaceType(std::int64_t pid) {
  const auto value = static_cast<std::uint8_t>(pid);
  return (value & 0xC0) == 0x40 ? value & 0x07 : 0;
}

std::string recordText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

}  // namespace

void smsControl::ProcAtCmtiRes(const _BK_AT_RES_T* res, const char* logText) {
  platform::logLine("%s", logText);
  if (res->ParaLen != sizeof(_AT_CMTI_NOTIFY_RES_PARA_T)) return;
  _AT_CMTI_NOTIFY_RES_PARA_T notice{};
  std::memcpy(&notice, res->Paras, sizeof notice);
  const std::string store = recordText(notice.mem, sizeof notice.mem);
  m_datacard.addSmsCPMSSetWithModuleId_WithMem1(kModuleSms, store.c_str());
  m_datacard.addSmsCMGRWithModuleId_withIndex(kModuleSms, notice.index);
}

void smsControl::arrivedAtModemMemory(msg::ReadMessage& read) {
  newSMSPos = 0;
  if (msg::isConcatEntry(read.entry)) {
    m_boxes.procViewListWithReadList_WithBox_WithWay({read.entry}, msg::kBoxLocalInBox, "ME");
  } else {
    procReplaceSmsWithSmsPara_WithMeSm(read.record, "ME");
    msg::SmsBoxStore::Array& inbox = *m_boxes.boxList(msg::kBoxLocalInBox);
    inbox.insert(inbox.begin(), read.entry);
  }
  // The manager deletes the message from the modem memory after this, unless it is not on file.
  if (!writeBox(msg::kBoxLocalInBox)) m_datacard.withdrawModemMemoryCleanup();
  platform::logLine("new SMS At ME");
}

void smsControl::moveArrivalToComputer(msg::ReadMessage& read, std::int32_t location) {
  ++m_nSIM_Used;
  m_boxes.procViewListWithReadList_WithBox_WithWay({read.entry}, msg::kBoxLocalInBox, "ME");
  // The (U)SIM keeps the part until the computer has it on file.
  if (writeBox(msg::kBoxLocalInBox)) queueSimDeletion(location);
  simCardIsFullAlert(1);
}

void smsControl::arrivedAtSim(msg::ReadMessage& read, std::int32_t location) {
  newSMSPos = 1;
  const SmsRecord& r = read.record;
  const std::int32_t used = m_nSIM_Used;
  const std::int32_t cap = m_nSIM_Cap;
  if (msg::isConcatEntry(read.entry)) {
    if (r.seqNum == 1 && used + (r.totalNum - 1) >= cap) {
      moveArrivalToComputer(read, location);
      isConcatToPCSms = true;
    } else if (r.seqNum != 1 && isConcatToPCSms) {
      moveArrivalToComputer(read, location);
      if (r.seqNum == r.totalNum) isConcatToPCSms = false;
    } else {
      ++m_nSIM_Used;
      m_boxes.procViewListWithReadList_WithBox_WithWay({read.entry}, msg::kBoxLocalInBox, "SM");
      if (m_nSIM_Used >= m_nSIM_Cap) simCardIsFullAlert(0);
    }
  } else if (used >= cap) {
    procReplaceSmsWithSmsPara_WithMeSm(r, "ME");
    msg::SmsBoxStore::Array& inbox = *m_boxes.boxList(msg::kBoxLocalInBox);
    inbox.insert(inbox.begin(), read.entry);
    writeBox(msg::kBoxLocalInBox);
  } else {
    ++m_nSIM_Used;
    procReplaceSmsWithSmsPara_WithMeSm(r, "SM");
    msg::SmsBoxStore::Array& simInbox = *m_boxes.boxList(msg::kBoxSimInBox);
    simInbox.insert(simInbox.begin(), read.entry);
    if (m_nSIM_Used >= m_nSIM_Cap) simCardIsFullAlert(0);
  }
  platform::logLine("new SMS At SIM");
}

void smsControl::procReplaceSmsWithSmsPara_WithMeSm(const SmsRecord& record,
                                                    const std::string& store) {
  const bool sim = store == "SM";
  msg::SmsBoxStore::Array& list = *m_boxes.boxList(sim ? msg::kBoxSimInBox : msg::kBoxLocalInBox);
  const int type = replaceType(record.pid);
  if (list.empty() || type == 0) return;
  const std::string sca = recordText(record.sca, sizeof record.sca);
  const std::string address = recordText(record.address, sizeof record.address);
  for (auto it = list.begin(); it != list.end();) {
    const msg::PlistValue* part = msg::isConcatEntry(*it) ? nullptr : msg::firstPartOf(*it);
    bool replaced = false;
    if (part != nullptr && sim) {
      SmsRecord stored{};
      const std::string pdu = part->stringAt(msg::kPdu);
      replaced = msg::pduKindOf(pdu) == msg::PduKind::kDeliver &&
                 DecodePdu_Delivery(pdu, &stored) >= 0 && replaceType(stored.pid) == type &&
                 recordText(stored.sca, sizeof stored.sca) == sca &&
                 recordText(stored.address, sizeof stored.address) == address;
      if (replaced) queueSimDeletion(static_cast<std::int32_t>(msg::integerAt(*part, msg::kIndex)));
    } else if (part != nullptr) {
      replaced = replaceType(msg::integerAt(*part, msg::kPid)) == type &&
                 part->stringAt(msg::kSca) == sca && part->stringAt(msg::kMobilephone) == address;
    }
    it = replaced ? list.erase(it) : it + 1;
  }
}

void smsControl::showArrival(const SmsRecord& record) {
  if (record.udhi == 0 || record.totalNum == 0 || record.seqNum == record.totalNum)
    newSmsArrivedNotification();
  m_view.selectSaveAtPos(m_view.saveAtPosRow());
  showBoxRow(msg::kBoxLocalInBox);
  m_view.deselectTable();
  m_view.reloadTable();
}

void smsControl::newSmsArrivedNotification() {
  m_view.showPanel(SmsPanel::kNewMessage, std::string(), localized("STRING_SMS_NEWSMS_LABEL"));
  playRing();
  m_view.setNewSmsPictureShown(true);
  if (m_view.newSmsAnimationHidden()) m_view.startNewSmsAnimation("NewSms_1");
}

void smsControl::newSMSArriveMsgOK() {
  m_view.hidePanel(SmsPanel::kNewMessage);
  stopSound();
}

void smsControl::playRing() {
  stopSound();
  if (!incomingSMSSoundEnable) return;
  newSMSSound = m_soundPlayer.load(m_ringPath);
  if (newSMSSound) newSMSSound->play();
}

void smsControl::stopSound() {
  if (newSMSSound) newSMSSound->stop();
  newSMSSound.reset();
}

// ---- delivery reports

void smsControl::procStatusReport(const std::string& pdu) {
  SmsRecord record{};
  if (STATUS_REPORT_PDU(pdu, &record) < 0) {
    platform::logLine("Readed msg para is error!");
    return;
  }
  std::string time =
      msg::timeStampText(recordText(record.dischargeTime, sizeof record.dischargeTime));
  if (time.size() > kReportTimeLength) time.resize(kReportTimeLength);
  platform::logLine("new SMS At SR");
  // TP-MMS 0 only says the centre holds more reports; this one is shown all the same.
  if (record.mms == 0) platform::logLine("More Delivery Reports!");
  // A shown report leaves the report store, else it fills and the modem stores no more.
  m_datacard.addSmsCPMSSetWithModuleId_WithMem1(kModuleSms, "SR");
  m_datacard.addSmsCMGDWithModuleId_withIndex(kModuleSms, m_datacard.getCmgrIndex());
  const auto result = static_cast<std::int8_t>(record.status);
  const std::string phone = recordText(record.address, sizeof record.address);
  DeliveryReportList.push_back({result, phone, time});
  SmsReportArrivedwithResult_withphone_withtime(result, phone, time);
  playRing();
}

void smsControl::SmsReportArrivedwithResult_withphone_withtime(std::int8_t result,
                                                               const std::string& phone,
                                                               const std::string& time) {
  const std::string name = searchNameAtPhoneBookFromSms(phone);
  std::string text;
  if (result == 0) {
    platform::logLine("SR Success!");
    text = msg::formatText(localized("Successful to send message(s) to:%@ \r\n %@"), {name, time});
  } else {
    platform::logLine("SR Fail!");
    text = msg::formatText(localized("Fail to send message(s) to:%@ \r\n %@"), {name, time});
  }
  platform::logLine(" SR Display! ");
  m_view.showPanel(SmsPanel::kDeliveryReport, localized("Delivery Report"), text);
}

void smsControl::SMSReportOK() {
  if (!DeliveryReportList.empty()) DeliveryReportList.pop_back();
  if (!DeliveryReportList.empty()) {
    const DeliveryReport& last = DeliveryReportList.back();
    SmsReportArrivedwithResult_withphone_withtime(last.result, last.phone, last.time);
    return;
  }
  m_view.hidePanel(SmsPanel::kDeliveryReport);
  stopSound();
}
