// The six message boxes: three local ones persisted in plist files and three (U)SIM ones held in
// memory only, with the grouping of concatenated parts into one entry.
//
// Boxes are addressed by their box-selector row (0-2 local, 3 separator, 4-6 (U)SIM). Entries
// are plist dictionaries in the forms of sms_entry.h. Parts of one message group when the
// number, reference and part total match; the 8-bit and the 16-bit concatenation element both
// count (the codec keeps the low octet of a 16-bit reference).
//
// Main thread only.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "messaging/codec/sms_record.h"
#include "messaging/sms_name_lookup.h"
#include "platform/array_file.h"
#include "platform/plist.h"

namespace messaging {

inline constexpr int kBoxLocalInBox = 0;
inline constexpr int kBoxLocalOutBox = 1;
inline constexpr int kBoxLocalDraft = 2;
inline constexpr int kBoxSeparator = 3;
inline constexpr int kBoxSimInBox = 4;
inline constexpr int kBoxSimOutBox = 5;
inline constexpr int kBoxSimDraft = 6;

struct SmsBoxPaths {
  std::string inBoxFile;
  std::string outBoxFile;
  std::string draftBoxFile;
};

// The sort and time keys of one entry, as the sorts and the listing merge read them.
struct SmsEntryKeys {
  std::int64_t shownDate = 0;  // the date the table shows and sorts by
  std::int64_t timeDate = 0;   // the date that orders the inbox after a merge
  std::string number;
  bool concat = false;
  bool operator==(const SmsEntryKeys&) const = default;
};

class SmsBoxStore {
 public:
  using Array = platform::PlistValue::Array;

  explicit SmsBoxStore(SmsNameLookup& names) : m_names(names) {}

  // Loads the three local lists (missing or unreadable files give empty lists) and empties the
  // (U)SIM lists.
  void loadSmsList(const SmsBoxPaths& paths);
  // Reads the three local files again (after a restore replaced them); the (U)SIM lists stay.
  void reloadLocalLists();
  // The list of a box row; null for the separator or an unknown row. Taking the list to change
  // it drops the box's keys, which its next sort or merge takes again from the entries; keep the
  // pointer no longer than the change.
  const Array* box(int row) const;
  Array* boxList(int row);
  // The list of a box row for changes in place to what no kept key holds (read state, names), so
  // the keys stay.
  Array* boxListKeepingKeys(int row) { return listOf(row); }
  // The keys of a box row's entries, in the order of its list. Reading the entries of a large box
  // costs far more than sorting, so the keys are kept from load on and move with the entries the
  // store itself adds or reorders. The local draft box reads its flat entries.
  const std::vector<SmsEntryKeys>& keysOfBox(int row);
  static SmsEntryKeys keysOf(const platform::PlistValue& entry, bool flat);
  // Moves a box's entries, and their keys, into `order` (a permutation of the indices).
  void moveBoxIntoOrder(int row, const std::vector<std::size_t>& order);
  // Empties the (U)SIM boxes, as when the modem reports ready.
  void clearSimBoxes();

  platform::Status writeInBox();
  platform::Status writeOutBox();
  platform::Status writeDraftBox();

  // Concatenation keys of a decoded part: flag on the entry, reference and total on the header,
  // part number on the part.
  static void setConcatInfoForDict_WithSmsPara_WithConcatDict_WithSmsDict(
      platform::PlistValue& entry, const SmsRecord& record, platform::PlistValue& header,
      platform::PlistValue& part);

  // Adds read entries to box 0, 1 or 2 of the (U)SIM ("SM") or the computer ("ME"); anything
  // else changes nothing. The inbox ends newest first.
  void procViewListWithReadList_WithBox_WithWay(const Array& readList, int box,
                                                std::string_view way);
  // A concatenated part joins, among the entries of its number with its reference and part
  // count that lack its part number, the one nearest in time; else it starts an entry of its
  // own, as a single message does, at its place in descending number order.
  void addReadList_ToViewList(const Array& readList, Array& box);
  void addOneSmsDict_ToViewList(const platform::PlistValue& entry, Array& box);
  void addOneNewSmsToViewList_WithConcatSmsDict_AtIndex(Array& box,
                                                        const platform::PlistValue& entry,
                                                        std::size_t index);
  static bool existSubMsgSeqNum_InArray(std::int64_t seqNum, const Array& parts);
  // Removes the part stored at (U)SIM location `index`, and its entry once no part is left;
  // false when no part has that location.
  static bool removePartWithIndex(Array& box, std::int64_t index);

  // Parts by ascending "seqNum".
  static bool smsInfoKeySort(const platform::PlistValue& a, const platform::PlistValue& b);
  // The stable order of `count` indices that `before` (comparing two indices) gives them.
  template <typename Before>
  static std::vector<std::size_t> stableOrder(std::size_t count, Before before) {
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), before);
    return order;
  }
  template <typename T>
  static void moveIntoOrder(std::vector<T>& items, const std::vector<std::size_t>& order) {
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const std::size_t i : order) sorted.push_back(std::move(items[i]));
    items.swap(sorted);
  }

  // Append flat drafts to the local draft list; the caller writes the draft file.
  void addToPcDraftBoxWithPhone(const std::string& recipient, const std::string& text,
                                int partCount, platform::PlistDate now);
  void addToPcDraftBoxWithDictionary(const platform::PlistValue& entry, platform::PlistDate now);

 private:
  std::size_t insertionIndex(std::string_view number, const Array& box) const;
  bool joinNearestGroup(const platform::PlistValue& entry, Array& box,
                        const std::vector<std::size_t>& candidates);
  void mergeIntoInbox(const Array& readList, int row);
  Array* listOf(int row);
  void takeKeys(int row);
  std::vector<SmsEntryKeys>& keptKeys(int row);

  SmsNameLookup& m_names;
  platform::ArrayFile m_inBoxFile;
  platform::ArrayFile m_outBoxFile;
  platform::ArrayFile m_draftBoxFile;
  Array pcInBoxList;
  Array pcOutBoxList;
  Array pcDraftBoxList;
  Array simInBoxList;
  Array simOutBoxList;
  Array simDraftBoxList;
  // Per box row; none while the box may have changed outside the store.
  std::array<std::optional<std::vector<SmsEntryKeys>>, kBoxSimDraft + 1> m_keys;
};

}  // namespace messaging
