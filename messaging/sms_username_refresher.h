// Keeps the contact names stored in the message boxes current. The phonebook calls
// procUsernameChanged when its contacts change; the message page calls getNewUsername whenever
// it shows a box, which refreshes that box only, and only once per change. While the start-up
// reading of the (U)SIM contacts runs (until initFinished), nothing is refreshed. Main thread
// only.
#pragma once

#include <array>

#include "messaging/sms_box_store.h"
#include "messaging/sms_name_lookup.h"

namespace messaging {

class SmsUsernameRefresher {
 public:
  SmsUsernameRefresher(SmsBoxStore& boxes, SmsNameLookup& names) : m_boxes(boxes), m_names(names) {}

  void procUsernameChanged();
  // The start-up reading of the contacts begins (again, at each ready state) or has ended.
  void beginInit() { initFlag = true; }
  void initFinished() { initFlag = false; }
  bool initializing() const { return initFlag; }
  // Refreshes the names of box `row` when it changed since it was last refreshed.
  void getNewUsername(int row);
  // Refreshes every entry's name, then writes the local inbox and outbox files.
  void usernameChangedWithBox(SmsBoxStore::Array& list);
  // Refreshes every entry's name and writes nothing.
  void refreshNames(SmsBoxStore::Array& list);
  void refreshBoxNames(int row);
  bool boxChanged(int row) const;

 private:
  void refreshFlatDrafts(SmsBoxStore::Array& list);

  SmsBoxStore& m_boxes;
  SmsNameLookup& m_names;
  bool initFlag = true;
  // Indexed by box row; the separator row's slot is never set.
  std::array<bool, kBoxSimDraft + 1> m_changed{};
};

}  // namespace messaging
