#include "messaging/sms_list_sorter.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "messaging/sms_entry.h"

namespace messaging {
namespace {

using platform::PlistValue;

// The name or text an entry sorts by, valid while the entry is unchanged: flat drafts hold their
// keys directly.
std::string_view textKeyOf(const PlistValue& entry, std::string_view key, bool flatDrafts) {
  if (key == kSortKeyText) {
    const PlistValue* part = flatDrafts ? &entry : firstPartOf(entry);
    return part != nullptr ? std::string_view(part->stringAt(kMessagetext)) : std::string_view();
  }
  const PlistValue* holder = flatDrafts ? &entry : headerOf(entry);
  return holder != nullptr ? std::string_view(holder->stringAt(kUsername)) : std::string_view();
}

template <typename Key>
std::vector<std::size_t> orderByKeys(const std::vector<Key>& keys, bool down) {
  return SmsBoxStore::stableOrder(keys.size(), [&keys, down](std::size_t a, std::size_t b) {
    return down ? keys[a] > keys[b] : keys[a] < keys[b];
  });
}

template <typename Field>
std::vector<std::size_t> orderByField(const std::vector<SmsEntryKeys>& keys, Field field,
                                      bool down) {
  return SmsBoxStore::stableOrder(keys.size(), [&keys, field, down](std::size_t a, std::size_t b) {
    return down ? keys[a].*field > keys[b].*field : keys[a].*field < keys[b].*field;
  });
}

// A date or number order over the kept keys, which sit side by side: the comparisons read no
// entry.
std::vector<std::size_t> orderByKeptKey(std::string_view key, const std::vector<SmsEntryKeys>& keys,
                                        bool down) {
  return key == kSortKeyDate ? orderByField(keys, &SmsEntryKeys::shownDate, down)
                             : orderByField(keys, &SmsEntryKeys::number, down);
}

// The keys of a list the store does not hold, as the store would keep them.
std::vector<SmsEntryKeys> keysOfList(const PlistValue::Array& list, bool flatDrafts) {
  std::vector<SmsEntryKeys> keys;
  keys.reserve(list.size());
  for (const PlistValue& entry : list) keys.push_back(SmsBoxStore::keysOf(entry, flatDrafts));
  return keys;
}

bool isKeptKey(std::string_view key) { return key == kSortKeyDate || key == kSortKeyMobilephone; }

// Letters compare without regard to case first, so "bob" and "Bob" sit together; the byte
// order breaks ties. The order when the page gives no collator.
int caseFoldedCompare(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int left = std::tolower(static_cast<unsigned char>(a[i]));
    const int right = std::tolower(static_cast<unsigned char>(b[i]));
    if (left != right) return left < right ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return compareText(a, b);
}

}  // namespace

bool* SmsListSorter::flagFor(std::string_view key) {
  if (key == kSortKeyUsername) return &sortByUsername;
  if (key == kSortKeyMobilephone) return &sortByMobilephone;
  if (key == kSortKeyDate) return &sortByDate;
  if (key == kSortKeyText) return &sortByContent;
  return nullptr;
}

bool SmsListSorter::directionFor(std::string_view key) const {
  const bool* flag = const_cast<SmsListSorter*>(this)->flagFor(key);
  return flag != nullptr && *flag;
}

std::vector<std::size_t> SmsListSorter::textRanks(const std::vector<std::string>& texts) const {
  if (m_collator != nullptr) return m_collator->ranks(texts);
  const std::vector<std::size_t> order = SmsBoxStore::stableOrder(
      texts.size(),
      [&texts](std::size_t a, std::size_t b) { return caseFoldedCompare(texts[a], texts[b]) < 0; });
  std::vector<std::size_t> ranks(texts.size());
  std::size_t rank = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && caseFoldedCompare(texts[order[i - 1]], texts[order[i]]) != 0) rank = i;
    ranks[order[i]] = rank;
  }
  return ranks;
}

std::vector<std::size_t> SmsListSorter::textOrder(std::string_view key,
                                                  const PlistValue::Array& list, bool flatDrafts,
                                                  bool down) const {
  // Each text is copied once, side by side, for the collator to rank.
  std::vector<std::string> texts(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) texts[i] = textKeyOf(list[i], key, flatDrafts);
  return orderByKeys(textRanks(texts), down);
}

void SmsListSorter::compareWithIdentifier_withList(std::string_view key, PlistValue::Array& list,
                                                   bool flatDrafts) {
  bool* descending = flagFor(key);
  if (descending == nullptr || list.empty()) return;
  SmsBoxStore::moveIntoOrder(
      list, isKeptKey(key) ? orderByKeptKey(key, keysOfList(list, flatDrafts), *descending)
                           : textOrder(key, list, flatDrafts, *descending));
  *descending = !*descending;
}

void SmsListSorter::sortBoxRow(std::string_view key, SmsBoxStore& boxes, int row) {
  bool* descending = flagFor(key);
  const PlistValue::Array* list = boxes.box(row);
  if (descending == nullptr || list == nullptr || list->empty()) return;
  boxes.moveBoxIntoOrder(row, isKeptKey(key)
                                  ? orderByKeptKey(key, boxes.keysOfBox(row), *descending)
                                  : textOrder(key, *list, row == kBoxLocalDraft, *descending));
  *descending = !*descending;
}

std::optional<std::string_view> SmsListSorter::sortShownBox(std::string_view key,
                                                            SmsBoxStore& boxes, int row) {
  if (flagFor(key) == nullptr) return std::nullopt;
  const std::string_view indicator =
      directionFor(key) ? "NSAscendingSortIndicator" : "NSDescendingSortIndicator";
  sortBoxRow(key, boxes, row);
  return indicator;
}

bool SmsListSorter::sortSMSList(std::string_view key, SmsBoxStore& boxes, int store, int box) {
  if ((store != 0 && store != 1) || box < kBoxLocalInBox || box > kBoxLocalDraft) return false;
  const int row = store == 0 ? box : box + kBoxSimInBox;
  if (boxes.box(row) == nullptr || flagFor(key) == nullptr) return false;
  sortBoxRow(key, boxes, row);
  return true;
}

std::optional<std::string_view> SmsListSorter::sortImageForSequence(std::int32_t sequence) {
  if (sequence == 0) return "smsSortDown";
  if (sequence == 1) return "smsSortUp";
  return std::nullopt;
}

}  // namespace messaging
