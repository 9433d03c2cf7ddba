#include "messaging/smsControl.h"

#include <cstring>

#include "atengine/at_cmd_ids.h"
#include "atengine/at_res_paras.h"
#include "messaging/localised_text.h"
#include "messaging/sms_entry.h"
#include "messaging/sms_phone_number.h"
#include "messaging/sms_recipients.h"
#include "platform/log.h"

using messaging::localized;
using messaging::SmsButton;
using messaging::SmsPanel;
namespace msg = messaging;

namespace {

// The manager's rule for resends: at most three sends of one command.
constexpr int kMaxTries = 3;
constexpr std::int64_t kCpmsRetryMs = 2000;

}  // namespace

smsControl::smsControl(const Context& context)
    : m_view(*context.view),
      m_datacard(*context.datacard),
      m_host(*context.host),
      m_names(*context.names, *context.host),
      m_soundPlayer(*context.sound),
      m_loop(*context.loop),
      m_paths(context.paths),
      m_ringPath(context.ringPath),
      m_boxes(m_names),
      m_refresher(m_boxes, m_names),
      formatter(MessageTextFormatter::defaultMessageTextFormatter()) {}

smsControl::~smsControl() = default;

// ---- creation

void smsControl::awakeFromNib() {
  m_refresher.beginInit();
  showBoxRow(msg::kBoxLocalInBox);
  m_view.selectSaveAtPos(m_host.GlobalGetSmsDefRecvPos() == "SM" ? 1 : 0);
  m_view.setSaveAtPosEnabled(false);
  simEnable(false);
  for (const SmsButton button :
       {SmsButton::kNewMessage, SmsButton::kNewMessageCall, SmsButton::kDelete, SmsButton::kSaveTo,
        SmsButton::kReply, SmsButton::kForward}) {
    m_view.setButtonEnabled(button, false);
  }
  emptyMessageView();
  currentSMSRecord.reset();
  currentBoxList = nullptr;
  m_view.setBodyFormatter(formatter.get());
  // The settings window tells of each switch; the one stored before this start holds till then.
  incomingSMSSoundEnable = m_host.incomingSmsSoundStored();
  m_boxes.loadSmsList(m_paths);
  m_view.reloadTable();
  setStatus_NewSMS_Pic();
  newsms_flag = false;
  if (hasNewSMS() != 0 && m_view.newSmsAnimationHidden()) m_view.startNewSmsAnimation("NewSms_1");
}

void smsControl::getNewUsername() {
  const int row = m_view.selectedBoxRow();
  if (!m_refresher.boxChanged(row)) return;
  m_refresher.getNewUsername(row);
  m_view.reloadTable();
}

void smsControl::reloadLocalFiles() {
  m_boxes.reloadLocalLists();
  currentSMSRecord.reset();
  currentBoxList = nullptr;
  m_view.deselectTable();
  m_view.reloadTable();
  setStatus_NewSMS_Pic();
}

void smsControl::updateInterface() {
  curModule = "SMS";
  getNewUsername();
  if (isSimRow(m_view.selectedBoxRow()) && m_nSIM_Used >= m_nSIM_Cap) simCardIsFullAlert(0);
}

void smsControl::NetCardStatusChanged(int status) {
  if (status == 12) {
    zsmsdAtResOK = false;
    m_refresher.beginInit();
    clearSimBoxList();
    clearRetries();
    delSimSmsList.clear();
    saveToSimList.clear();
    m_writeRefused = false;
    m_datacard.addSmsInitATCmdWithModuleId(kModuleSms);
  } else {
    setButtonState(0);
    if (m_send.active) procRemoveWhenSendSMS();
    showBoxRow(msg::kBoxLocalInBox);
    m_view.reloadTable();
    m_view.deselectTable();
    simEnable(false);
    if (m_view.composeSheetShown()) {
      // What the user typed is kept: the sheet closes, its text stays as a draft.
      m_view.endComposeSheet();
      if (!m_view.bodyText().empty() ||
          !msg::isUnValidCharWithSendNumString(m_view.recipientText()))
        keepComposeAsDrafts();
      isDraftSms = false;
      m_composeDraft.reset();
    }
  }
  setStatus_NewSMS_Pic();
  m_nNetCardStatus = status;
}

void smsControl::ProcATResponse(_BK_AT_RES_T* res) {
  if (res == nullptr) return;
  switch (res->CmdID) {
    case kCmdCpms:
      ProcATCPMSResponse(res);
      break;
    case kCmdCmgl:
      ProcATCMGLResponse(res);
      break;
    case kCmdCmgr:
      ProcATCMGRResponse(res);
      break;
    case kCmdCmgs:
      ProcATCMGSResponse(res);
      break;
    case kCmdCmgw:
      ProcATCMGWResponse(res);
      break;
    case kCmdCmgd:
      ProcATCMGDResponse(res);
      break;
    case kCmdCmti:
      ProcAtCmtiRes(res, "CMTI");
      break;
    case kCmdCdsi:
      ProcAtCmtiRes(res, "CDSI Res");
      break;
    case kCmdZclas:
      ProcAtZclasRes(res);
      break;
    case kCmdZsmsd:
      procATZSMSDResponse(res);
      break;
    case kCmdZend:  // SatZEndATRes: nothing to do
    default:
      break;
  }
}

// ---- (U)SIM storage state

bool smsControl::retryLater(_BK_AT_RES_T* res, Retry which, std::int64_t delayMs) {
  int& tries = which == Retry::kCpms ? m_cpmsTries : m_cmglTries;
  if (++tries >= kMaxTries) {
    tries = 0;
    return false;
  }
  // The queue waits for this command; nothing else waits for the timer.
  res->Result = kStepHold;
  m_timers.cancel(m_retryTimer);
  m_retryTimer = m_timers.after(delayMs, [this] {
    m_retryTimer = platform::kNoTimer;
    m_datacard.resendHeldHead();
  });
  return true;
}

void smsControl::clearRetries() {
  m_timers.cancel(m_retryTimer);
  m_cpmsTries = 0;
  m_cmglTries = 0;
}

void smsControl::ProcATCPMSResponse(_BK_AT_RES_T* res) {
  platform::logLine("ProcATCPMS Res");
  if (res->Result != kResultOk) {
    if (!retryLater(res, Retry::kCpms, kCpmsRetryMs)) {
      platform::logLine("ProcATCPMS Res: refused %d times, the storage stays unknown", kMaxTries);
    }
    return;
  }
  m_cpmsTries = 0;
  if (res->CmdType != kCmdTypeRead || res->ParaLen != sizeof(_AT_CPMS_READ_RES_PARA_T)) return;
  _AT_CPMS_READ_RES_PARA_T para{};
  std::memcpy(&para, res->Paras, sizeof para);
  const struct {
    const char* name;
    std::size_t size;
    std::int32_t used;
    std::int32_t total;
  } stores[] = {{para.mem1, sizeof para.mem1, para.used1, para.total1},
                {para.mem2, sizeof para.mem2, para.used2, para.total2},
                {para.mem3, sizeof para.mem3, para.used3, para.total3}};
  m_nSIM_Used = 0;
  m_nSIM_Cap = 0;
  for (const auto& store : stores) {
    if (std::string_view(store.name, strnlen(store.name, store.size)) != "SM") continue;
    m_nSIM_Used = store.used;
    m_nSIM_Cap = store.total;
  }
  if (m_nSIM_Used == m_nSIM_Cap && m_nSIM_Cap > 0) platform::logLine("Sim Msg is full!");
}

void smsControl::procATZSMSDResponse(const _BK_AT_RES_T* res) {
  if (res->CmdType != kCmdTypeSet || res->Result != kResultOk || zsmsdAtResOK) return;
  zsmsdAtResOK = true;
  setButtonState(1);
  simEnable(true);
}

void smsControl::clearSimBoxList() {
  for (const int row : {msg::kBoxSimInBox, msg::kBoxSimOutBox, msg::kBoxSimDraft}) {
    if (msg::SmsBoxStore::Array* list = m_boxes.boxList(row)) list->clear();
  }
}

void smsControl::simEnable(bool enable) {
  m_simEnabled = enable;
  if (!enable) m_view.setBoxSelectorEnabled(true);
  m_view.setSimBoxesEnabled(enable);
}

void smsControl::setButtonState(int state) {
  if (state == 1) {
    m_view.setSaveAtPosEnabled(true);
    m_view.setButtonEnabled(SmsButton::kNewMessage, true);
    m_view.setButtonEnabled(SmsButton::kNewMessageCall, true);
  } else if (state == 0) {
    m_view.setSaveAtPosEnabled(false);
    for (const SmsButton button : {SmsButton::kReply, SmsButton::kSaveTo, SmsButton::kForward,
                                   SmsButton::kNewMessage, SmsButton::kNewMessageCall}) {
      m_view.setButtonEnabled(button, false);
    }
  }
}

void smsControl::setBtnStatusForDeselect() {
  currentSMSRecord.reset();
  emptyMessageView();
  for (const SmsButton button :
       {SmsButton::kDelete, SmsButton::kSaveTo, SmsButton::kReply, SmsButton::kForward}) {
    m_view.setButtonEnabled(button, false);
  }
  m_view.scrollTableToTop();
}

void smsControl::simCardIsFullAlert(int kind) {
  std::string text;
  if (kind == 0) {
    platform::logLine("Sim sms numbers is max!");
    text = localized("STRING_SMS_MAXNUM_WARNING_LABEL");
  } else if (kind == 1) {
    text = localized("New message is too long, and will be saved in PC!");
  }
  m_view.showPanel(SmsPanel::kSimFull, std::string(), text);
}

void smsControl::smsSimMaxWarningOK() { m_view.hidePanel(SmsPanel::kSimFull); }

std::string smsControl::PhonebookNames::searchNameAtPhoneBookFromSms(const std::string& number) {
  if (!m_host.hasModuleWith("phonebook")) return number;
  return m_phonebook.searchNameAtPhoneBookFromSms(messaging::procMultiPhoneNumber(number));
}

std::string smsControl::searchNameAtPhoneBookFromSms(const std::string& number) {
  return m_names.searchNameAtPhoneBookFromSms(number);
}

std::string smsControl::getsms_Diag() {
  return std::to_string(m_nSIM_Used) + "/" + std::to_string(m_nSIM_Cap);
}

// ---- box view

void smsControl::msgBoxSelectBackgroundColor(int row) { m_view.showBoxHighlight(row); }

void smsControl::showBoxRow(int row) {
  m_view.selectBoxRow(row);
  msgBoxSelectBackgroundColor(row);
  // The number column names the sender in an inbox and the recipient elsewhere, whichever way
  // the box came up.
  const bool inbox = row == msg::kBoxLocalInBox || row == msg::kBoxSimInBox;
  m_view.setColumnTitle("mobilephone",
                        localized(inbox ? "STRING_SMS_FROM_LABEL" : "STRING_SMS_TO_LABEL"));
}

void smsControl::emptyMessageView() {
  m_view.setMessageText(std::string());
  m_view.setSenderLabel(std::string());
  m_view.setReceivedLabel(std::string());
}

void smsControl::resetBoxView() {
  emptyMessageView();
  m_view.deselectTable();
  for (const SmsButton button :
       {SmsButton::kDelete, SmsButton::kSaveTo, SmsButton::kReply, SmsButton::kForward}) {
    m_view.setButtonEnabled(button, false);
  }
  currentSMSRecord.reset();
  currentBoxList = nullptr;
  m_view.selectSaveAtPos(m_view.saveAtPosRow());
}

void smsControl::msgBoxSelect() {
  const int row = m_view.selectedBoxRow();
  for (const std::string_view column : {"mobilephone", "username", "date", "text"})
    m_view.setSortIndicator(column, std::nullopt);
  getNewUsername();
  showBoxRow(row);
  resetBoxView();
  m_view.scrollTableToTop();
  m_view.reloadTable();
}

void smsControl::selectSaveAt() {
  getNewUsername();
  setPosAtPcOrSim();
  resetBoxView();
  showBoxRow(msg::kBoxLocalInBox);
  m_view.scrollTableToTop();
  m_view.reloadTable();
}

void smsControl::setPosAtPcOrSim() {
  for (const std::string_view column : {"mobilephone", "username", "date", "text"})
    m_view.setSortIndicator(column, std::nullopt);
  if (isSimRow(m_view.selectedBoxRow()) && m_nSIM_Used >= m_nSIM_Cap) simCardIsFullAlert(0);
}

int smsControl::shownRow() const { return m_view.selectedBoxRow(); }

const msg::SmsBoxStore::Array* smsControl::shownList() const { return m_boxes.box(shownRow()); }

bool smsControl::writeBox(int row) {
  platform::Status status = platform::Status::ok();
  if (row == msg::kBoxLocalInBox) {
    status = m_boxes.writeInBox();
  } else if (row == msg::kBoxLocalOutBox) {
    status = m_boxes.writeOutBox();
  } else if (row == msg::kBoxLocalDraft) {
    status = m_boxes.writeDraftBox();
  }
  if (!status.isOk())
    platform::logLine("message box %d not written: %s", row, status.message().c_str());
  return status.isOk();
}

void smsControl::writeLocalBoxes() {
  for (const int row : {msg::kBoxLocalInBox, msg::kBoxLocalOutBox, msg::kBoxLocalDraft})
    writeBox(row);
}

void smsControl::queueSimDeletion(std::int32_t index) {
  m_datacard.addSmsCPMSSetWithModuleId_WithMem1(kModuleSms, "SM");
  m_datacard.addSmsCMGDWithModuleId_withIndex(kModuleSms, index);
}
