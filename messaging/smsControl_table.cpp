// The message table: its data source and delegate, the selection, marking as read, sorting and
// deleting.
#include <algorithm>

#include "messaging/localised_text.h"
#include "messaging/smsControl.h"
#include "messaging/sms_entry.h"
#include "platform/alert_presenter.h"

namespace msg = messaging;
using messaging::localized;
using messaging::SmsButton;

namespace {

// Indexed by the row of the box selector, so the order must follow the box constants; the empty
// title keeps the separator's place.
constexpr const char* kBoxTitles[] = {"Local InBox",  "Local OutBox",  "Local Draft", "",
                                      "(U)SIM InBox", "(U)SIM OutBox", "(U)SIM Draft"};

// Guards the indexing of kBoxTitles and the access to the boxes: the separator and rows outside
// the list have no box.
bool isBoxRow(int row) { return row >= 0 && row <= msg::kBoxSimDraft && row != msg::kBoxSeparator; }

std::string dateText(const msg::PlistValue* date) {
  return date != nullptr ? msg::formatLocalDate(*date->asDate(), msg::DateStyle::kTable)
                         : std::string();
}

}  // namespace

// More than a count: each call also renews the current box, its title and the message total shown.
// The list is cleared first, so a row without a box leaves no old list behind.
int smsControl::numberOfRowsInTableView() {
  currentBoxList = nullptr;
  const int row = shownRow();
  if (!isBoxRow(row)) return 0;
  currentBox = localized(kBoxTitles[row]);
  currentBoxList = m_boxes.box(row);
  smsNumbers = static_cast<int>(currentBoxList->size());
  m_view.setMessageCount(smsNumbers);
  return smsNumbers;
}

std::string smsControl::cellText(std::string_view column, int row) {
  std::string text;
  if (isBoxRow(shownRow())) setSmsTableValueWithBox(column, row, text);
  return text;
}

// Local drafts are flat and keep their fields in the entry itself; entries of the other boxes have
// a header and parts. An unknown column or a row outside the list leaves the text as it was passed
// in.
void smsControl::setSmsTableValueWithBox(std::string_view column, int row, std::string& out) {
  const msg::SmsBoxStore::Array* list = shownList();
  if (list == nullptr || row < 0 || static_cast<std::size_t>(row) >= list->size()) return;
  const msg::PlistValue& entry = (*list)[static_cast<std::size_t>(row)];
  const bool flat = shownRow() == msg::kBoxLocalDraft;
  const msg::PlistValue* header = flat ? &entry : msg::headerOf(entry);
  if (header == nullptr) return;  // a message entry in the local draft box shows empty cells
  if (column == "username") {
    // While the refresher is still initializing, the number is shown in place of the name.
    out = header->stringAt(m_refresher.initializing() ? msg::kMobilephone : msg::kUsername);
  } else if (column == "stat") {
    out = flat ? entry.stringAt(msg::kStat) : statusText(entry);
  } else if (column == "mobilephone") {
    out = header->stringAt(msg::kMobilephone);
  } else if (column == "text") {
    const msg::PlistValue* part = flat ? &entry : msg::firstPartOf(entry);
    if (part != nullptr) out = part->stringAt(msg::kMessagetext);
    // The table shows just the first part of a long message; the dots tell that it is one of
    // several.
    if (!flat && msg::isConcatEntry(entry)) out += "...";
  } else if (column == "date") {
    out = dateText(flat ? msg::dateAt(entry, msg::kDate) : msg::entryDate(entry));
  }
}

// A long message with 2 of its 3 parts present gives "2/3", followed by a space and the
// new-message label if unread. A single message gives the label or nothing.
std::string smsControl::statusText(const msg::PlistValue& entry) const {
  std::string parts;
  const msg::PlistValue* holder = msg::firstPartOf(entry);
  if (msg::isConcatEntry(entry)) {
    // A long message keeps its read state in the header, a single one in its part.
    holder = msg::headerOf(entry);
    const msg::PlistValue::Array* array = msg::partArrayOf(entry);
    parts = std::to_string(array != nullptr ? array->size() : 0) + "/" +
            std::to_string(holder != nullptr ? msg::integerAt(*holder, msg::kTotalNum) : 0);
  }
  std::string unread;
  if (holder != nullptr && msg::integerAt(*holder, msg::kStat) == msg::kStatReceivedUnread)
    unread = localized("STRING_SMS_NEWSTATUS_LABEL");
  if (parts.empty() || unread.empty()) return parts + unread;
  return parts + " " + unread;
}

// A row outside the list does not clear the record, so the answer is still true if one was chosen
// before.
bool smsControl::tableView_shouldSelectRow(int row) {
  const msg::SmsBoxStore::Array* list = isBoxRow(shownRow()) ? shownList() : nullptr;
  if (list != nullptr && row >= 0 && static_cast<std::size_t>(row) < list->size()) {
    // The record is a copy, so it stays valid when the list changes later.
    currentSMSRecord = (*list)[static_cast<std::size_t>(row)];
    currentBoxList = list;
  }
  return currentSMSRecord.has_value();
}

// Shows the message when exactly one row is selected, sets the buttons by the number of rows and
// marks inbox messages as read.
void smsControl::tableViewSelectionDidChange() {
  const int row = shownRow();
  const msg::SmsBoxStore::Array* list = isBoxRow(row) ? shownList() : nullptr;
  std::vector<int> selected = m_view.selectedTableRows();
  // Rows no longer in the list are dropped. Without a list all of them go, so the branch for one
  // row below cannot reach through a null pointer.
  std::erase_if(selected, [list](int r) {
    return list == nullptr || r < 0 || static_cast<std::size_t>(r) >= list->size();
  });
  if (selected.size() == 1) {
    currentSMSRecord = (*list)[static_cast<std::size_t>(selected.front())];
    m_view.setMessageText(displayMessageText());
    fillLabels(*currentSMSRecord, row);
  } else {
    emptyMessageView();
  }
  if (list != nullptr) applyButtonStates(row, selected.size());
  // Marking comes before the picture and the new-message check, which would otherwise run while
  // the messages just opened still count as unread.
  if (row == msg::kBoxLocalInBox || row == msg::kBoxSimInBox) markSelectedRead(row);
  setStatus_NewSMS_Pic();
  hasNewSMS();
}

void smsControl::fillLabels(const msg::PlistValue& entry, int row) {
  const bool flat = row == msg::kBoxLocalDraft;
  const msg::PlistValue* header = flat ? &entry : msg::headerOf(entry);
  m_view.setSenderLabel(header != nullptr ? header->stringAt(msg::kMobilephone) : std::string());
  std::string received;
  // Only the inboxes and the local drafts show a date; for the other boxes the label is emptied.
  if (row == msg::kBoxLocalInBox || row == msg::kBoxSimInBox || flat) {
    const msg::PlistValue* date = flat ? msg::dateAt(entry, msg::kDate) : msg::entryDate(entry);
    if (date != nullptr) received = msg::formatLocalDate(*date->asDate(), msg::DateStyle::kLabel);
  }
  m_view.setReceivedLabel(received);
}

void smsControl::applyButtonStates(int row, std::size_t selected) {
  // Brings the (U)SIM rows onto the local ones, so one set of rules serves both: row 5, the (U)SIM
  // outbox, gives 5 % 4 = 1.
  const int box = row % msg::kBoxSimInBox;  // 0 inbox, 1 outbox, 2 drafts
  const auto set = [this](SmsButton button, bool on) { m_view.setButtonEnabled(button, on); };
  if (selected == 0) {
    set(SmsButton::kDelete, false);
    set(SmsButton::kSaveTo, false);
    set(SmsButton::kForward, false);
    // In an outbox the reply button is left as it is, here and in the branches below.
    if (box != msg::kBoxLocalOutBox) set(SmsButton::kReply, false);
    emptyMessageView();
    return;
  }
  // While the (U)SIM is disabled, saving, forwarding and replying are off, and deleting is
  // possible only if the save position is not row 1.
  if (!m_simEnabled) {
    set(SmsButton::kDelete, m_view.saveAtPosRow() != 1);
    set(SmsButton::kSaveTo, false);
    set(SmsButton::kForward, false);
    if (box != msg::kBoxLocalOutBox) set(SmsButton::kReply, false);
    return;
  }
  const bool one = selected == 1;
  set(SmsButton::kDelete, true);
  // Drafts have no sender to reply to, and saving is offered only when the save position is not
  // row 0.
  if (box == msg::kBoxLocalDraft) {
    set(SmsButton::kSaveTo, m_view.saveAtPosRow() != 0);
    set(SmsButton::kForward, one);
    set(SmsButton::kReply, false);
    return;
  }
  set(SmsButton::kSaveTo, true);
  set(SmsButton::kForward, one);
  if (box == msg::kBoxLocalInBox) set(SmsButton::kReply, one);
}

void smsControl::markSelectedRead(int row) {
  msg::SmsBoxStore::Array& list = *m_boxes.boxListKeepingKeys(row);
  std::vector<int> selected = m_view.selectedTableRows();
  // From the last row to the first, so currentSMSRecord ends up as the topmost one: with rows 2
  // and 5 selected, it is row 2.
  std::sort(selected.begin(), selected.end(), std::greater<>());
  bool marked = false;
  for (const int r : selected) {
    if (r < 0 || static_cast<std::size_t>(r) >= list.size()) continue;
    msg::PlistValue& entry = list[static_cast<std::size_t>(r)];
    msg::PlistValue* holder = msg::isConcatEntry(entry) ? msg::headerOf(entry) : nullptr;
    msg::PlistValue::Array* parts = msg::partArrayOf(entry);
    const msg::PlistValue* single = msg::firstPartOf(entry);
    const bool unread =
        holder != nullptr
            ? msg::integerAt(*holder, msg::kStat) == msg::kStatReceivedUnread
            : single != nullptr && msg::integerAt(*single, msg::kStat) == msg::kStatReceivedUnread;
    if (unread) {
      const msg::PlistValue read = msg::PlistValue::integer(msg::kStatReceivedRead);
      // The header and all parts of a long message are marked together; the table and this check
      // read the header.
      if (holder != nullptr) {
        msg::setKey(*holder, msg::kStat, read);
        if (parts != nullptr)
          for (msg::PlistValue& part : *parts) msg::setKey(part, msg::kStat, read);
      } else if (msg::PlistValue* part = msg::valueAt(entry, msg::kSmsInfo)) {
        msg::setKey(*part, msg::kStat, read);
      }
      marked = true;
    }
    currentSMSRecord = entry;
  }
  // Without a change, neither the file is written nor the table reloaded.
  if (!marked) return;
  // A (U)SIM entry is marked in memory only; the modem marks it read when it is next read.
  if (row == msg::kBoxLocalInBox) writeBox(msg::kBoxLocalInBox);
  m_view.reloadTable();
}

// Clears the indicators of the sortable columns first, so at most one of them shows. A column that
// gives no indicator leaves them all empty and the table as it was.
void smsControl::tableView_didClickTableColumn(std::string_view column) {
  for (const std::string_view key : {"mobilephone", "username", "date", "text"})
    m_view.setSortIndicator(key, std::nullopt);
  const std::optional<std::string_view> indicator =
      m_sorter.sortShownBox(column, m_boxes, shownRow());
  if (!indicator) return;
  m_view.setSortIndicator(column, indicator);
  m_view.reloadTable();
}

void smsControl::sortSMSList(std::string_view key) {
  // The box shown is the one sorted: its row names both the store and the box, where the
  // receive position would name a store that may not be the one in view.
  const int row = shownRow();
  const int store = isSimRow(row) ? 1 : 0;
  // The sorter takes the store and the box within it: row 5 becomes store 1 and box 1, row 2
  // becomes store 0 and box 2.
  if (m_sorter.sortSMSList(key, m_boxes, store, row - store * msg::kBoxSimInBox))
    m_view.reloadTable();
}

// Returns copies, so the result does not depend on the list or its rows staying the same; selected
// rows outside the list are left out.
std::vector<msg::PlistValue> smsControl::selectedEntries(
    const msg::SmsBoxStore::Array& list) const {
  // Last row first, the order the deletions have always gone out in.
  std::vector<int> selected = m_view.selectedTableRows();
  std::sort(selected.begin(), selected.end(), std::greater<>());
  std::vector<msg::PlistValue> entries;
  for (const int r : selected) {
    if (r >= 0 && static_cast<std::size_t>(r) < list.size())
      entries.push_back(list[static_cast<std::size_t>(r)]);
  }
  return entries;
}

// Local messages are erased and written at once. For (U)SIM messages only deletions are queued,
// and nothing is taken from the list here.
void smsControl::deleteMessage() {
  const int row = shownRow();
  const msg::SmsBoxStore::Array* list = isBoxRow(row) ? shownList() : nullptr;
  if (list == nullptr) return;
  // The question waits in a loop of its own, where arrivals and listings go on and may move the
  // rows or switch the shown box: what goes is what was selected when it was asked.
  const std::vector<msg::PlistValue> chosen = selectedEntries(*list);
  const int answer = platform::AlertPresenter::current().run(
      localized("STRING_WARNING_LABEL"), localized("STRING_SMS_DELETE_CONFIRM_LABEL"),
      {localized("STRING_OK_LABEL"), localized("STRING_CANCEL_LABEL")});
  if (answer != 0 || chosen.empty()) return;
  if (!isSimRow(row)) {
    // Taken to change only now, after the question, so no kept keys outlive the change.
    msg::SmsBoxStore::Array& changed = *m_boxes.boxList(row);
    for (const msg::PlistValue& entry : chosen) {
      // Each entry is looked up again by its whole value, as its row may have moved. One that is
      // gone is skipped, and of two equal entries one goes per selected row.
      const auto it = std::find(changed.begin(), changed.end(), entry);
      if (it != changed.end()) changed.erase(it);
    }
    writeLocalBoxes();
  } else {
    for (const msg::PlistValue& entry : chosen) {
      std::vector<std::int32_t> indexes;
      if (const msg::PlistValue::Array* parts = msg::partArrayOf(entry)) {
        // The parts of a long message are deleted one by one, from the last in the array to the
        // first.
        for (auto it = parts->rbegin(); it != parts->rend(); ++it)
          indexes.push_back(static_cast<std::int32_t>(msg::integerAt(*it, msg::kIndex)));
      } else if (const msg::PlistValue* part = msg::firstPartOf(entry)) {
        indexes.push_back(static_cast<std::int32_t>(msg::integerAt(*part, msg::kIndex)));
      }
      for (const std::int32_t index : indexes) {
        queueSimDeletion(index);
        // Every queued deletion is also noted here with its row; as long as the list is not empty,
        // there are deletions to wait for.
        delSimSmsList.expect(row, index);
      }
    }
    // The buttons and the box selector are locked while (U)SIM deletions are outstanding, so the
    // user cannot switch boxes under them.
    if (!delSimSmsList.empty()) {
      setButtonState(0);
      m_view.setBoxSelectorEnabled(false);
    }
  }
  // The shown message may be among those deleted, so the view and the selection are cleared before
  // the table is reloaded.
  emptyMessageView();
  m_view.deselectTable();
  setBtnStatusForDeselect();
  m_view.reloadTable();
}
