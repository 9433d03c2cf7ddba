// Sorting of a message box by one of the table's keys. Each key has a direction flag that starts
// true (descending) and flips after every sort by that key, so repeated sorts alternate. The
// sort is stable over keys taken once per entry (equal keys keep their order); names and texts
// follow the collator's order. The reordered list is what the next write of a local box file
// stores. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "messaging/sms_box_store.h"
#include "messaging/sms_text_collator.h"
#include "platform/plist.h"

namespace messaging {

inline constexpr std::string_view kSortKeyUsername = "username";
inline constexpr std::string_view kSortKeyMobilephone = "mobilephone";
inline constexpr std::string_view kSortKeyDate = "date";
inline constexpr std::string_view kSortKeyText = "text";

class SmsListSorter {
 public:
  // Names and texts in the interface language's order; none gives the byte-wise fallback. The
  // collator outlives the sorter.
  void setCollator(const SmsTextCollator* collator) { m_collator = collator; }

  // Sorts `list` in place by `key` (stable), then flips the key's flag. `flatDrafts` reads the
  // keys of the local draft box's flat entries. An empty list or an unknown key changes nothing.
  void compareWithIdentifier_withList(std::string_view key, platform::PlistValue::Array& list,
                                      bool flatDrafts);
  // The key's current flag: true sorts descending next time. False for an unknown key.
  bool directionFor(std::string_view key) const;

  // A header click on column `key` with box row `row` shown: sorts that box (rows 0-2 and 4-6)
  // and returns the indicator image the column gets, named from the flag before the sort.
  // Columns without a sort key get no indicator and sort nothing.
  std::optional<std::string_view> sortShownBox(std::string_view key, SmsBoxStore& boxes, int row);
  // A sort button: `store` 0 the local boxes, 1 the (U)SIM ones; `box` 0 inbox, 1 outbox,
  // 2 drafts. Other values sort nothing. Returns whether a list was sorted.
  bool sortSMSList(std::string_view key, SmsBoxStore& boxes, int store, int box);

  // The sort buttons' arrow: 0 "smsSortDown", 1 "smsSortUp".
  std::int32_t sortSequence() const { return smsListSortSequence; }
  void reverseSMSSortSequence() { smsListSortSequence = smsListSortSequence == 0 ? 1 : 0; }
  static std::optional<std::string_view> sortImageForSequence(std::int32_t sequence);

 private:
  bool* flagFor(std::string_view key);
  std::vector<std::size_t> textRanks(const std::vector<std::string>& texts) const;
  std::vector<std::size_t> textOrder(std::string_view key, const platform::PlistValue::Array& list,
                                     bool flatDrafts, bool down) const;
  // Sorts a box through the store, over its kept keys for dates and numbers.
  void sortBoxRow(std::string_view key, SmsBoxStore& boxes, int row);

  const SmsTextCollator* m_collator = nullptr;

  bool sortByUsername = true;
  bool sortByMobilephone = true;
  bool sortByDate = true;
  bool sortByContent = true;
  std::int32_t smsListSortSequence = 0;
};

}  // namespace messaging
