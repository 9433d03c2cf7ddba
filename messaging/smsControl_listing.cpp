// Listing the modem memory and the (U)SIM, and reading one stored message.
#include <algorithm>
#include <cstring>
#include <memory>

#include "atengine/at_res_paras.h"
#include "messaging/smsControl.h"
#include "messaging/sms_entry.h"
#include "platform/log.h"

namespace msg = messaging;

namespace {

// Wait handed to retryLater when the number of listed (U)SIM messages disagrees with the number
// counted.
constexpr std::int64_t kCmglRetryMs = 1000;

// strnlen stops at the end of the field, so a text that fills it without a terminating zero is
// still taken whole and nothing behind it is read.
std::string fixedText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

}  // namespace

// Sorts the listed messages by their stat into received, sent and unsent, merges each group into
// its box and then finishes by store: "SM" releases the controls through endSimListing, "ME" makes
// sure the boxes are on file before the modem memory may be emptied.
void smsControl::ProcATCMGLResponse(_BK_AT_RES_T* res) {
  platform::logLine("CMGL Res");
  const std::string store = m_datacard.getMem1();
  // The length must match exactly, because the memcpy below takes a full structure from Paras.
  if (res->Result != kResultOk || res->ParaLen != sizeof(_AT_CMGL_SET_RES_PARA_T)) {
    // The manager has already sent it as often as its rule allows: the listing stays as it was.
    platform::logLine("CMGL Res: no listing of \"%s\" (result %d)", store.c_str(), res->Result);
    // An empty store name is treated like "SM", so a failed listing still gives back the buttons
    // and the (U)SIM.
    if (store == "SM" || store.empty()) endSimListing(0, false);
    return;
  }
  auto list = std::make_unique<_AT_CMGL_SET_RES_PARA_T>();
  std::memcpy(list.get(), res->Paras, sizeof *list);
  // The count comes from the reply and bounds the loop over smslist: a negative one becomes 0 and
  // one above kCmglMaxItems is cut to it.
  const std::int32_t count = std::clamp<std::int32_t>(list->count, 0, kCmglMaxItems);
  // With 12 counted and 11 listed, the listing is asked for again; only when retryLater declines
  // are the 11 accepted and taken over as the new count.
  if (store == "SM" && count != m_nSIM_Used) {
    if (retryLater(res, Retry::kCmgl, kCmglRetryMs)) return;
    // A message stored between the count and the listing: the listing is the fresher word.
    platform::logLine("CMGL Res: %d listed, %d counted; the listing is kept", count, m_nSIM_Used);
    m_nSIM_Used = count;
  }
  // Reached only once a listing is accepted; a repeat returns above without clearing the tries.
  m_cmglTries = 0;

  msg::SmsBoxStore::Array received;
  msg::SmsBoxStore::Array sent;
  msg::SmsBoxStore::Array unsent;
  // An item whose stat is none of the four known values is decoded but goes into no box.
  for (std::int32_t i = 0; i < count; ++i) {
    _AT_RES_SMSITEM_T& item = list->smslist[i];
    msg::ReadMessage read =
        msg::readStoredMessage(item.index, item.stat, fixedText(item.pdu, sizeof item.pdu));
    if (item.stat == msg::kStatReceivedUnread) newsms_flag = true;
    if (item.stat == msg::kStatReceivedUnread || item.stat == msg::kStatReceivedRead) {
      received.push_back(std::move(read.entry));
    } else if (item.stat == msg::kStatStoredSent) {
      sent.push_back(std::move(read.entry));
    } else if (item.stat == msg::kStatStoredUnsent) {
      unsent.push_back(std::move(read.entry));
    }
  }
  for (const int row : {msg::kBoxLocalInBox, msg::kBoxLocalOutBox, msg::kBoxLocalDraft})
    m_refresher.refreshBoxNames(row);
  // An empty listing merges nothing and leaves the table as it is, but the steps for its store
  // below still run.
  if (count >= 1) {
    m_boxes.procViewListWithReadList_WithBox_WithWay(received, msg::kBoxLocalInBox, store);
    m_boxes.procViewListWithReadList_WithBox_WithWay(sent, msg::kBoxLocalOutBox, store);
    m_boxes.procViewListWithReadList_WithBox_WithWay(unsent, msg::kBoxLocalDraft, store);
    m_view.reloadTable();
  }
  platform::logLine("Message count:%d", count);
  // What the listing found unread shows at once in the pictures.
  setStatus_NewSMS_Pic();
  // The animation starts only while it is hidden, so one already running is not started again.
  if (newsms_flag && hasNewSMS() != 0 && m_view.newSmsAnimationHidden())
    m_view.startNewSmsAnimation("NewSms_1");
  if (store == "SM") {
    writeBox(msg::kBoxLocalInBox);
    writeBox(msg::kBoxLocalOutBox);
    endSimListing(count, true);
  } else if (store == "ME") {
    bool stored = true;
    // writeBox stands left of the && so that all three boxes are written even after one has
    // failed; the other way round, the first failure would skip the rest.
    for (const int row : {msg::kBoxLocalInBox, msg::kBoxLocalOutBox, msg::kBoxLocalDraft})
      stored = writeBox(row) && stored;
    // Nothing is deleted from the modem memory unless the computer has it on file.
    if (!stored) m_datacard.withdrawModemMemoryCleanup();
    platform::logLine("sms ME record(RECEIVED):%zu", m_boxes.box(msg::kBoxLocalInBox)->size());
    platform::logLine("sms ME record(SEND):%zu", m_boxes.box(msg::kBoxLocalOutBox)->size());
    platform::logLine("sms ME record(DRAFT):%zu", m_boxes.box(msg::kBoxLocalDraft)->size());
  }
}

// Shared end of a good and a failed (U)SIM listing: both enable the buttons and the (U)SIM again,
// and only the full alert depends on listed.
void smsControl::endSimListing(std::int32_t count, bool listed) {
  // A (U)SIM that could not be listed is not known to be full.
  if (listed && m_nSIM_Used >= m_nSIM_Cap) simCardIsFullAlert(0);
  setButtonState(1);
  simEnable(true);
  platform::logLine("Message count:%d", count);
  platform::logLine("sms SIM record(RECEIVED):%zu", m_boxes.box(msg::kBoxSimInBox)->size());
  platform::logLine("sms SIM record(SEND):%zu", m_boxes.box(msg::kBoxSimOutBox)->size());
  platform::logLine("sms SIM record(DRAFT):%zu", m_boxes.box(msg::kBoxSimDraft)->size());
}

void smsControl::ProcATCMGRResponse(_BK_AT_RES_T* res) {
  platform::logLine("CMGR Res");
  if (res->Result != kResultOk) {
    platform::logLine("CMGR Res: the message was not read (result %d)", res->Result);
    return;
  }
  const std::string store = m_datacard.getMem1();
  // Zeroed first, so a reply of the wrong length leaves an empty pdu instead of stray bytes.
  _AT_CMGR_SET_RES_PARA_T para{};
  const bool whole = res->ParaLen == sizeof para;
  if (whole) std::memcpy(&para, res->Paras, sizeof para);
  const std::string pdu = fixedText(para.pdu, sizeof para.pdu);
  // A status report is passed on before the stat check below, as only its PDU is used.
  if (store == "SR" && whole) {
    procStatusReport(pdu);
    return;
  }
  if (!whole || para.stat < 0 || para.stat > 3 || pdu.empty()) {
    platform::logLine("Readed msg para is error!");
    // The message stays where the modem stored it; the next listing picks it up.
    if (store == "ME") m_datacard.withdrawModemMemoryCleanup();
    return;
  }
  // The storage place is the index kept by m_datacard; it is not taken from the reply.
  const std::int32_t location = m_datacard.getCmgrIndex();
  msg::ReadMessage read = msg::readStoredMessage(location, para.stat, pdu);
  // The name is looked up before the entry goes to a box, so that it is stored with the name
  // already in it.
  if (msg::PlistValue* header = msg::headerOf(read.entry)) {
    msg::setKey(
        *header, msg::kUsername,
        msg::PlistValue::string(searchNameAtPhoneBookFromSms(header->stringAt(msg::kMobilephone))));
  }
  if (store == "ME") {
    arrivedAtModemMemory(read);
  } else if (store == "SM") {
    arrivedAtSim(read, location);
  }
  showArrival(read.record);
}
