// The messaging controller (module 1, global MSG_box): the message page's logic without its
// widgets. It keeps the six boxes, reads the modem memory and the (U)SIM at each ready state,
// takes new messages, class 0 messages and delivery reports, sends and saves drafts, copies
// messages between the (U)SIM and the computer, and drives the page through SmsPageView.
//
// Every answer of a command it queued through the datacard manager, and every notice it is
// registered for, comes through PostProcAtRes; notices routed by the AT processor come through
// ProcATResponse. A handler that wants its command again holds the queue (step byte 226) and
// sends it again from a timer, never blocking; each retry is bounded.
//
// Threads: main thread only. Timers it started are cancelled when it goes.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "atengine/at_records.h"
#include "atengine/contact_ports.h"
#include "atengine/module_ports.h"
#include "atengine/module_registry.h"
#include "atengine/page_ports.h"
#include "messaging/message_text_formatter.h"
#include "messaging/sms_box_store.h"
#include "messaging/sms_datacard.h"
#include "messaging/sms_deletion_queue.h"
#include "messaging/sms_list_sorter.h"
#include "messaging/sms_name_lookup.h"
#include "messaging/sms_page_host.h"
#include "messaging/sms_page_view.h"
#include "messaging/sms_part_layout.h"
#include "messaging/sms_read_message.h"
#include "messaging/sms_username_refresher.h"
#include "platform/run_loop.h"
#include "platform/sound/sound_player.h"
#include "platform/timer_group.h"

class smsControl : public SmsPagePort,
                   public SmsContactsPort,
                   public LocalFilesPort,
                   public AtResultHandler,
                   public SmsResponsePort {
 public:
  struct Context {
    messaging::SmsPageView* view;
    messaging::SmsDatacard* datacard;
    messaging::SmsPageHost* host;
    messaging::SmsNameLookup* names;
    platform::SoundPlayer* sound;
    platform::RunLoop* loop;
    messaging::SmsBoxPaths paths;
    std::string ringPath;  // "NewSmsRing.wav" in the data folder
  };

  explicit smsControl(const Context& context);
  ~smsControl() override;
  smsControl(const smsControl&) = delete;
  smsControl& operator=(const smsControl&) = delete;

  // ---- creation, state and routing
  void awakeFromNib();
  void updateInterface() override;
  void NetCardStatusChanged(int status) override;
  void ProcATResponse(_BK_AT_RES_T* res) override;
  void PostProcAtRes(_BK_AT_RES_T* res) override { ProcATResponse(res); }

  // ---- box view
  void msgBoxSelect();
  void selectSaveAt();
  void setPosAtPcOrSim();
  void msgBoxSelectBackgroundColor(int row);
  // Selects and highlights a box row and titles its number column.
  void showBoxRow(int row);
  void simEnable(bool enable);
  void setButtonState(int state);
  void setBtnStatusForDeselect();
  void clearSimBoxList();
  std::int32_t countSimCardSmsNum() const { return m_nSIM_Used; }
  void simCardIsFullAlert(int kind);
  void smsSimMaxWarningOK();
  std::string searchNameAtPhoneBookFromSms(const std::string& number);
  // "%d/%d": messages on the (U)SIM and its capacity.
  std::string getsms_Diag() override;

  // ---- message table (data source and delegate)
  int numberOfRowsInTableView();
  std::string cellText(std::string_view column, int row);
  bool tableView_shouldSelectRow(int row);
  void tableViewSelectionDidChange();
  void userDoubleClickMsgList(int clickedRow);
  void tableView_didClickTableColumn(std::string_view column);
  // A sort button ("username", "text" or "date") over the store of the receive position.
  void sortSMSList(std::string_view key);
  void reverseSMSSortSequence() { m_sorter.reverseSMSSortSequence(); }
  std::int32_t smsListSortSequence() const { return m_sorter.sortSequence(); }
  // The order of names and texts (the page's collation); it outlives the controller.
  void setTextCollator(const messaging::SmsTextCollator* collator) {
    m_sorter.setCollator(collator);
  }

  // ---- actions
  void deleteMessage();
  void newMessage();
  void replyMessage(bool fromReplyButton);
  void forwardMessage();
  void cancel();
  void saveMessage();
  void sendMessage();
  void saveMessageToDraft();
  void endSendSmsInfoWindow();

  // ---- compose sheet
  void toNewMsgWinWithPhoneNumbers_WithModule(const std::vector<std::string>& numbers,
                                              const std::string& module) override;
  void setSMSNumber(const std::string& text) override;
  void setTheSearchFieldText(const std::vector<std::string>& numbers);
  void showSelectWindow();
  void showSelectContactWindow();
  void endSmsInfoWindowForCall() override;
  // The recipient filter, after every edit of the recipient field.
  void controlTextDidChange();
  // The text of the message last selected, escape pairs cut between parts rejoined.
  std::string displayMessageText() const;

  // ---- new messages, class 0 and the indicator
  void class0ArriveOK();
  void newSMSArriveMsgOK();
  void SMSReportOK();
  void setStatus_NewSMS_Pic();
  int hasNewSMS();
  void GotoInbox();
  void setIncomingSMSSoundEnable(bool enable) override { incomingSMSSoundEnable = enable; }
  void setDefaultPos() override;
  void Init_SMS_nib() override { m_view.Init_SMS_nib(); }

  // ---- contact names
  void procUsernameChanged() override { m_refresher.procUsernameChanged(); }
  void initFinished() override { m_refresher.initFinished(); }
  void getNewUsername() override;
  // The settings restore rewrote the local box files: they are read again.
  void reloadLocalFiles() override;

  // ---- state seen by the page and tests
  messaging::SmsBoxStore& boxes() { return m_boxes; }
  std::int32_t simUsed() const { return m_nSIM_Used; }
  std::int32_t simCapacity() const { return m_nSIM_Cap; }
  int netCardStatus() const { return m_nNetCardStatus; }
  std::size_t pendingDeletions() const { return delSimSmsList.size(); }
  std::size_t pendingWrites() const { return saveToSimList.size(); }
  bool sending() const { return m_send.active; }
  int newSmsPosition() const { return newSMSPos; }
  MessageTextFormatter& textFormatter() { return *formatter; }

 private:
  struct DeliveryReport {
    std::int8_t result;
    std::string phone;
    std::string time;
  };
  // A (U)SIM write waiting for its answer: one part, as the entry it becomes.
  struct PendingWrite {
    platform::PlistValue entry;
    std::int64_t stat;
  };
  // The draft a send or a save came from: its box and what identifies it there.
  struct DraftOrigin {
    int box;
    platform::PlistValue entry;
  };
  // A send runs on what the sheet held when it started.
  struct SendState {
    bool active = false;
    bool partInFlight = false;  // a +CMGS is queued and not answered yet
    std::vector<std::string> phone_receive;
    std::vector<bool> sendRsltToPhone;
    std::u16string text;
    int packNum = 0;
    std::optional<DraftOrigin> draft;
    std::size_t messageSendCount = 0;
    int continueSMSCount = 0;
    bool continueSMSEnd = false;
    int messageSendOkCount = 0;
    int messageSendFailedCount = 0;
    bool cancelSendFlag = false;
    messaging::tagConcatSms curConcatSms;
    platform::TimerId delayTimer = platform::kNoTimer;
  };
  enum class Retry { kCpms, kCmgl };
  // Names as the boxes store them: the phonebook's, when the edition has one, for the first
  // number of a recipient text; else the number itself.
  class PhonebookNames : public messaging::SmsNameLookup {
   public:
    PhonebookNames(messaging::SmsNameLookup& phonebook, messaging::SmsPageHost& host)
        : m_phonebook(phonebook), m_host(host) {}
    std::string searchNameAtPhoneBookFromSms(const std::string& number) override;

   private:
    messaging::SmsNameLookup& m_phonebook;
    messaging::SmsPageHost& m_host;
  };

  // routing and storage state
  void ProcATCPMSResponse(_BK_AT_RES_T* res);
  void procATZSMSDResponse(const _BK_AT_RES_T* res);
  bool retryLater(_BK_AT_RES_T* res, Retry which, std::int64_t delayMs);
  void clearRetries();
  void endSimListing(std::int32_t count, bool listed);
  void resetBoxView();
  void emptyMessageView();
  const messaging::SmsBoxStore::Array* shownList() const;
  // Copies of the entries of the selected rows of list, last row first.
  std::vector<platform::PlistValue> selectedEntries(
      const messaging::SmsBoxStore::Array& list) const;
  int shownRow() const;
  bool isSimRow(int row) const { return row >= messaging::kBoxSimInBox; }
  void writeLocalBoxes();
  bool writeBox(int row);
  void queueSimDeletion(std::int32_t index);

  // listing and reading
  void ProcATCMGLResponse(_BK_AT_RES_T* res);
  void ProcATCMGRResponse(_BK_AT_RES_T* res);
  void procStatusReport(const std::string& pdu);

  // arrivals
  void ProcAtCmtiRes(const _BK_AT_RES_T* res, const char* logText);
  void arrivedAtModemMemory(messaging::ReadMessage& read);
  void arrivedAtSim(messaging::ReadMessage& read, std::int32_t location);
  void moveArrivalToComputer(messaging::ReadMessage& read, std::int32_t location);
  void procReplaceSmsWithSmsPara_WithMeSm(const SmsRecord& record, const std::string& store);
  void showArrival(const SmsRecord& record);
  void newSmsArrivedNotification();
  void SmsReportArrivedwithResult_withphone_withtime(std::int8_t result, const std::string& phone,
                                                     const std::string& time);
  void ProcAtZclasRes(const _BK_AT_RES_T* res);
  void playRing();
  void stopSound();

  // table
  void setSmsTableValueWithBox(std::string_view column, int row, std::string& out);
  std::string statusText(const platform::PlistValue& entry) const;
  void fillLabels(const platform::PlistValue& entry, int row);
  void applyButtonStates(int row, std::size_t selected);
  void markSelectedRead(int row);
  void openComposeSheet();

  // sending
  void startSend(std::vector<std::string> recipients, std::u16string text,
                 std::optional<DraftOrigin> draft);
  std::u16string setSendSmsParam_WithTPA(SmsRecord& record, const std::string& recipient);
  void MSG_SendSIMSms(SmsRecord& record);
  void ProcATCMGSResponse(const _BK_AT_RES_T* res);
  void ProcSendResult(int result);
  void delaySendStatus();
  void procRemoveWhenSendSMS();
  void removeSentDraft();
  std::string sendingLine(const std::string& status);
  std::string summaryText() const;
  void finishSendPanel();
  void addDraft(const std::string& recipient, const std::u16string& text);
  // The sheet's text as one draft per recipient; a local draft the sheet was opened from is
  // replaced by them.
  void keepComposeAsDrafts();
  std::optional<DraftOrigin> currentDraftOrigin() const;

  // copies and (U)SIM writes
  void copyToComputer();
  void copyToSim();
  bool hasEnoughCapacityWithMax();
  void ProcATCMGWResponse(const _BK_AT_RES_T* res);
  void ProcATCMGDResponse(const _BK_AT_RES_T* res);
  void showBoxAfterSave();

  messaging::SmsPageView& m_view;
  messaging::SmsDatacard& m_datacard;
  messaging::SmsPageHost& m_host;
  PhonebookNames m_names;
  platform::SoundPlayer& m_soundPlayer;
  platform::RunLoop& m_loop;
  messaging::SmsBoxPaths m_paths;
  std::string m_ringPath;

  messaging::SmsBoxStore m_boxes;
  messaging::SmsUsernameRefresher m_refresher;
  messaging::SmsListSorter m_sorter;
  std::unique_ptr<MessageTextFormatter> formatter;

  int m_nNetCardStatus = 0;
  std::int32_t m_nSIM_Cap = 0;
  std::int32_t m_nSIM_Used = 0;
  bool zsmsdAtResOK = false;
  bool isDraftSms = false;
  bool isConcatToPCSms = false;
  bool newsms_flag = false;
  bool incomingSMSSoundEnable = true;
  bool m_simEnabled = false;
  std::string curModule = "SMS";
  const messaging::SmsBoxStore::Array* currentBoxList = nullptr;
  std::string currentBox;
  std::optional<platform::PlistValue> currentSMSRecord;
  int smsNumbers = 0;
  int newSMSPos = 0;
  std::unique_ptr<platform::Sound> newSMSSound;
  std::vector<DeliveryReport> DeliveryReportList;
  std::deque<PendingWrite> saveToSimList;
  bool m_writeRefused = false;
  messaging::SmsDeletionQueue delSimSmsList;
  int saveToBoxNum = 0;
  std::optional<DraftOrigin> m_composeDraft;

  int m_cpmsTries = 0;
  int m_cmglTries = 0;
  platform::TimerId m_retryTimer = platform::kNoTimer;
  SendState m_send;
  platform::TimerGroup m_timers{m_loop};
  ModuleSlot m_registration{moduleRegistry().MSG_box, this};
};
