#include "messaging/sms_username_refresher.h"

#include "messaging/sms_entry.h"
#include "platform/log.h"

namespace messaging {

void SmsUsernameRefresher::procUsernameChanged() {
  m_changed.fill(true);
  m_changed[kBoxSeparator] = false;
}

bool SmsUsernameRefresher::boxChanged(int row) const {
  return row >= 0 && row < static_cast<int>(m_changed.size()) &&
         m_changed[static_cast<std::size_t>(row)];
}

void SmsUsernameRefresher::getNewUsername(int row) {
  if (initFlag || !boxChanged(row)) return;
  SmsBoxStore::Array* list = m_boxes.boxListKeepingKeys(row);
  if (list == nullptr) return;
  m_changed[static_cast<std::size_t>(row)] = false;
  if (row == kBoxLocalDraft) {
    refreshFlatDrafts(*list);
  } else {
    usernameChangedWithBox(*list);
  }
}

void SmsUsernameRefresher::refreshBoxNames(int row) {
  SmsBoxStore::Array* list = m_boxes.boxListKeepingKeys(row);
  if (list == nullptr) return;
  refreshNames(*list);
}

void SmsUsernameRefresher::refreshNames(SmsBoxStore::Array& list) {
  for (PlistValue& entry : list) {
    PlistValue* header = headerOf(entry);
    if (header == nullptr) continue;
    setKey(
        *header, kUsername,
        PlistValue::string(m_names.searchNameAtPhoneBookFromSms(header->stringAt(kMobilephone))));
  }
}

void SmsUsernameRefresher::usernameChangedWithBox(SmsBoxStore::Array& list) {
  if (list.empty()) return;
  refreshNames(list);
  // The names are stored in the local files whichever box was refreshed; once for the whole
  // list gives the same files as once per entry. A failed write leaves the earlier file whole
  // and only its names stale (the next refresh writes them again), so it is logged, not shown.
  for (const platform::Status& saved : {m_boxes.writeInBox(), m_boxes.writeOutBox()}) {
    if (!saved.isOk())
      platform::logLine("Cannot save the message names: %s", saved.message().c_str());
  }
}

void SmsUsernameRefresher::refreshFlatDrafts(SmsBoxStore::Array& list) {
  for (PlistValue& draft : list) {
    if (headerOf(draft) != nullptr) continue;  // a message entry merged from the modem memory
    setKey(draft, kUsername,
           PlistValue::string(m_names.searchNameAtPhoneBookFromSms(draft.stringAt(kMobilephone))));
  }
}

}  // namespace messaging
