// Sorting of a message box by one of the table's keys. Each key has a direction flag that starts
// true (descending) and flips after every sort by that key, so repeated sorts alternate. The
// reordered list is what the next write of a local box file stores. Main thread only.
#pragma once

#include <string_view>

#include "platform/plist.h"

namespace messaging {

inline constexpr std::string_view kSortKeyUsername = "username";
inline constexpr std::string_view kSortKeyMobilephone = "mobilephone";
inline constexpr std::string_view kSortKeyDate = "date";
inline constexpr std::string_view kSortKeyText = "text";

class SmsListSorter {
 public:
  // Sorts `list` in place by `key` (stable), then flips the key's flag. `flatDrafts` reads the
  // keys of the local draft box's flat entries. An empty list or an unknown key changes nothing.
  void compareWithIdentifier_withList(std::string_view key, platform::PlistValue::Array& list,
                                      bool flatDrafts);
  // The key's current flag: true sorts descending next time. False for an unknown key.
  bool directionFor(std::string_view key) const;

 private:
  bool* flagFor(std::string_view key);

  bool sortByUsername = true;
  bool sortByMobilephone = true;
  bool sortByDate = true;
  bool sortByContent = true;
};

}  // namespace messaging
