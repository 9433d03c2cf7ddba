// Class 0 (flash) messages, the new-message indicator and the two settings entry points.
#include <cstring>

#include "atengine/at_res_paras_device.h"
#include "messaging/codec/pdu_decoder.h"
#include "messaging/localised_text.h"
#include "messaging/smsControl.h"
#include "messaging/sms_entry.h"
#include "platform/log.h"

namespace msg = messaging;
using messaging::localized;
using messaging::SmsPanel;

void smsControl::ProcAtZclasRes(const _BK_AT_RES_T* res) {
  if (res->ParaLen != sizeof(_AT_ZCLAS_NOTIFY_RES_PARA_T)) return;
  _AT_ZCLAS_NOTIFY_RES_PARA_T notice{};
  std::memcpy(&notice, res->Paras, sizeof notice);
  SmsRecord record{};
  const int count =
      Decode_Class0_PDU({notice.pdu, strnlen(notice.pdu, sizeof notice.pdu)}, &record);
  if (count < 0) {
    // Nothing is stored, so nothing is lost; an empty pop-up would tell the user nothing.
    platform::logLine("class 0 message not decoded");
    return;
  }
  const std::string sender(record.address, strnlen(record.address, sizeof record.address));
  const std::string text = msg::decodedText(record, count);
  playRing();
  // Shown at once and never stored or counted; a second one replaces the first.
  m_view.showPanel(SmsPanel::kClass0, localized("Message"),
                   msg::formatText(localized("%@\r\nFrom:%@"), {text, sender}));
}

void smsControl::class0ArriveOK() {
  m_view.hidePanel(SmsPanel::kClass0);
  stopSound();
}

int smsControl::hasNewSMS() {
  const struct {
    int row;
    int position;
  } inboxes[] = {{msg::kBoxLocalInBox, 0}, {msg::kBoxSimInBox, 1}};
  for (const auto& inbox : inboxes) {
    for (const msg::PlistValue& entry : *m_boxes.box(inbox.row)) {
      const msg::PlistValue* holder =
          msg::isConcatEntry(entry) ? msg::headerOf(entry) : msg::firstPartOf(entry);
      if (holder != nullptr && msg::integerAt(*holder, msg::kStat) == msg::kStatReceivedUnread) {
        newSMSPos = inbox.position;
        return 1;
      }
    }
  }
  return 0;
}

void smsControl::setStatus_NewSMS_Pic() {
  m_view.setNewSmsPictureShown(false);
  if (hasNewSMS() != 0) m_view.setNewSmsPictureShown(true);
}

void smsControl::GotoInbox() {
  m_view.showMainTab();
  m_host.changeToOtherModule("SMS");
  m_view.selectBoxRow(msg::kBoxLocalInBox);
  m_view.selectSaveAtPos(newSMSPos);
  selectSaveAt();
  // The inbox shown is the one holding the unread message.
  if (newSMSPos == 1 && m_simEnabled) {
    m_view.selectBoxRow(msg::kBoxSimInBox);
    msgBoxSelect();
  }
}

void smsControl::setDefaultPos() {
  if (m_host.GlobalGetSmsDefRecvPos() == "PC") return;
  m_host.GlobalSetSmsDefRecvPos("PC");
  m_view.selectSaveAtPos(0);
}
