#include "messaging/sms_box_store.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "messaging/sms_entry.h"
#include "messaging/sms_flat_draft.h"

namespace messaging {

void SmsBoxStore::loadSmsList(const SmsBoxPaths& paths) {
  m_inBoxFile = platform::ArrayFile(paths.inBoxFile);
  m_outBoxFile = platform::ArrayFile(paths.outBoxFile);
  m_draftBoxFile = platform::ArrayFile(paths.draftBoxFile);
  reloadLocalLists();
  clearSimBoxes();
}

void SmsBoxStore::reloadLocalLists() {
  // Keys are taken right after each file is read, while its entries are still in the caches.
  pcInBoxList = m_inBoxFile.load();
  takeKeys(kBoxLocalInBox);
  pcOutBoxList = m_outBoxFile.load();
  takeKeys(kBoxLocalOutBox);
  pcDraftBoxList = m_draftBoxFile.load();
  takeKeys(kBoxLocalDraft);
}

const SmsBoxStore::Array* SmsBoxStore::box(int row) const {
  return const_cast<SmsBoxStore*>(this)->listOf(row);
}

SmsBoxStore::Array* SmsBoxStore::boxList(int row) {
  Array* list = listOf(row);
  if (list != nullptr) m_keys[static_cast<std::size_t>(row)].reset();
  return list;
}

SmsEntryKeys SmsBoxStore::keysOf(const PlistValue& entry, bool flat) {
  SmsEntryKeys keys;
  if (flat) {
    keys.shownDate = dateMicros(dateAt(entry, kDate));
    keys.timeDate = keys.shownDate;
    keys.number = entry.stringAt(kMobilephone);
    return keys;
  }
  // The header holds a copy of the date whenever the entry was grouped here; the part's orders
  // in time only the entries an arrival put in as they were read.
  const PlistValue* header = headerOf(entry);
  const PlistValue* shown = entryDate(entry);
  const PlistValue* grouped = header != nullptr ? dateAt(*header, kDate) : nullptr;
  keys.shownDate = dateMicros(shown);
  keys.timeDate = dateMicros(grouped != nullptr ? grouped : shown);
  if (header != nullptr) keys.number = header->stringAt(kMobilephone);
  keys.concat = isConcatEntry(entry);
  return keys;
}

void SmsBoxStore::takeKeys(int row) {
  std::vector<SmsEntryKeys> keys;
  if (const Array* list = listOf(row)) {
    keys.reserve(list->size());
    for (const PlistValue& entry : *list) keys.push_back(keysOf(entry, row == kBoxLocalDraft));
  }
  m_keys[static_cast<std::size_t>(row)] = std::move(keys);
}

std::vector<SmsEntryKeys>& SmsBoxStore::keptKeys(int row) {
  std::optional<std::vector<SmsEntryKeys>>& keys = m_keys.at(static_cast<std::size_t>(row));
  if (!keys) takeKeys(row);
  return *keys;
}

const std::vector<SmsEntryKeys>& SmsBoxStore::keysOfBox(int row) { return keptKeys(row); }

void SmsBoxStore::moveBoxIntoOrder(int row, const std::vector<std::size_t>& order) {
  Array* list = listOf(row);
  if (list == nullptr) return;
  std::optional<std::vector<SmsEntryKeys>>& keys = m_keys[static_cast<std::size_t>(row)];
  moveIntoOrder(*list, order);
  if (keys) moveIntoOrder(*keys, order);
}

SmsBoxStore::Array* SmsBoxStore::listOf(int row) {
  switch (row) {
    case kBoxLocalInBox:
      return &pcInBoxList;
    case kBoxLocalOutBox:
      return &pcOutBoxList;
    case kBoxLocalDraft:
      return &pcDraftBoxList;
    case kBoxSimInBox:
      return &simInBoxList;
    case kBoxSimOutBox:
      return &simOutBoxList;
    case kBoxSimDraft:
      return &simDraftBoxList;
    default:
      return nullptr;
  }
}

void SmsBoxStore::clearSimBoxes() {
  for (const int row : {kBoxSimInBox, kBoxSimOutBox, kBoxSimDraft}) {
    listOf(row)->clear();
    m_keys[static_cast<std::size_t>(row)].emplace();
  }
}

platform::Status SmsBoxStore::writeInBox() { return m_inBoxFile.save(pcInBoxList); }
platform::Status SmsBoxStore::writeOutBox() { return m_outBoxFile.save(pcOutBoxList); }
platform::Status SmsBoxStore::writeDraftBox() { return m_draftBoxFile.save(pcDraftBoxList); }

void SmsBoxStore::setConcatInfoForDict_WithSmsPara_WithConcatDict_WithSmsDict(
    PlistValue& entry, const SmsRecord& record, PlistValue& header, PlistValue& part) {
  const bool concat = record.udhi != 0 && (record.iei == 0x00 || record.iei == 0x08);
  setKey(entry, kConcatSmsFlag, PlistValue::boolean(concat));
  if (!concat) return;
  setKey(header, kRefIndex, PlistValue::integer(record.refIndex));
  setKey(header, kTotalNum, PlistValue::integer(record.totalNum));
  setKey(part, kSeqNum, PlistValue::integer(record.seqNum));
}

void SmsBoxStore::procViewListWithReadList_WithBox_WithWay(const Array& readList, int box,
                                                           std::string_view way) {
  if (readList.empty() || box < kBoxLocalInBox || box > kBoxLocalDraft) return;
  if (way != "SM" && way != "ME") return;
  const int row = way == "SM" ? box + kBoxSimInBox : box;
  if (box != kBoxLocalInBox) {
    addReadList_ToViewList(readList, *boxList(row));
    return;
  }
  mergeIntoInbox(readList, row);
}

void SmsBoxStore::addReadList_ToViewList(const Array& readList, Array& box) {
  for (const PlistValue& entry : readList) addOneSmsDict_ToViewList(entry, box);
}

namespace {

// Newest first; entries of one moment stay in descending number order, as after a sort by
// number.
std::vector<std::size_t> timeOrder(const std::vector<SmsEntryKeys>& keys) {
  return SmsBoxStore::stableOrder(keys.size(), [&keys](std::size_t a, std::size_t b) {
    return keys[a].timeDate != keys[b].timeDate ? keys[a].timeDate > keys[b].timeDate
                                                : keys[a].number > keys[b].number;
  });
}

}  // namespace

// The inbox ends in time order whatever order its entries had, so new entries go to its end and
// one sort puts everything in place. The kept keys give the times and the index by number of the
// concatenated entries that a part may join; joining adds a part and changes none of them.
void SmsBoxStore::mergeIntoInbox(const Array& readList, int row) {
  Array& inbox = *listOf(row);
  std::vector<SmsEntryKeys>& keys = keptKeys(row);
  inbox.reserve(inbox.size() + readList.size());
  keys.reserve(inbox.capacity());  // the index below points into the keys' numbers
  std::unordered_map<std::string_view, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].concat) groups[keys[i].number].push_back(i);
  }
  for (const PlistValue& entry : readList) {
    const bool concat = isConcatEntry(entry);
    if (concat && joinNearestGroup(entry, inbox, groups[entryNumberView(entry)])) continue;
    addOneNewSmsToViewList_WithConcatSmsDict_AtIndex(inbox, entry, inbox.size());
    if (keys.size() == inbox.size()) continue;  // nothing to show, nothing added
    keys.push_back(keysOf(inbox.back(), false));
    if (concat) groups[keys.back().number].push_back(inbox.size() - 1);
  }
  moveBoxIntoOrder(row, timeOrder(keys));
}

std::size_t SmsBoxStore::insertionIndex(std::string_view number, const Array& box) const {
  // The box is taken to be in descending number order.
  long low = 0;
  long high = static_cast<long>(box.size()) - 1;
  long mid = 0;
  bool lastSmaller = false;
  while (low <= high) {
    mid = (low + high) / 2;
    const int order = number.compare(entryNumberView(box[static_cast<std::size_t>(mid)]));
    if (order == 0) return static_cast<std::size_t>(mid);
    lastSmaller = order < 0;
    if (lastSmaller) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  if (!box.empty() && lastSmaller) ++mid;
  return static_cast<std::size_t>(mid);
}

namespace {

// How far apart a part and an entry are in time: the nearest of the entry's part dates; parts
// without a date are equally near everything.
std::int64_t distanceInTime(const PlistValue& part, const PlistValue::Array& parts) {
  const PlistValue* date = dateAt(part, kDate);
  if (date == nullptr) return 0;
  std::int64_t nearest = INT64_MAX;
  for (const PlistValue& other : parts) {
    const PlistValue* otherDate = dateAt(other, kDate);
    if (otherDate == nullptr) continue;
    const std::int64_t a = dateMicros(date);
    const std::int64_t b = dateMicros(otherDate);
    nearest = std::min(nearest, a > b ? a - b : b - a);
  }
  return nearest;
}

}  // namespace

bool SmsBoxStore::joinNearestGroup(const PlistValue& entry, Array& box,
                                   const std::vector<std::size_t>& candidates) {
  const PlistValue* readHeader = headerOf(entry);
  const PlistValue* part = firstPartOf(entry);
  if (readHeader == nullptr || part == nullptr) return false;
  const std::string_view number = entryNumberView(entry);
  const std::int64_t refIndex = integerAt(*readHeader, kRefIndex);
  const std::int64_t totalNum = integerAt(*readHeader, kTotalNum);
  const std::int64_t seqNum = integerAt(*part, kSeqNum);
  PlistValue* best = nullptr;
  std::int64_t bestDistance = INT64_MAX;
  for (const std::size_t i : candidates) {
    PlistValue& candidate = box[i];
    const PlistValue* header = headerOf(candidate);
    const PlistValue::Array* parts = partArrayOf(candidate);
    if (!isConcatEntry(candidate) || header == nullptr || parts == nullptr) continue;
    if (header->stringAt(kMobilephone) != number) continue;
    if (integerAt(*header, kRefIndex) != refIndex || integerAt(*header, kTotalNum) != totalNum)
      continue;
    if (static_cast<std::int64_t>(parts->size()) >= totalNum) continue;
    if (existSubMsgSeqNum_InArray(seqNum, *parts)) continue;
    const std::int64_t distance = distanceInTime(*part, *parts);
    if (distance < bestDistance) {
      best = &candidate;
      bestDistance = distance;
    }
  }
  if (best == nullptr) return false;
  if (integerAt(*part, kStat) == kStatReceivedUnread)
    setKey(*headerOf(*best), kStat, PlistValue::integer(kStatReceivedUnread));
  PlistValue::Array& parts = *partArrayOf(*best);
  parts.push_back(*part);
  std::stable_sort(parts.begin(), parts.end(), smsInfoKeySort);
  return true;
}

void SmsBoxStore::addOneSmsDict_ToViewList(const PlistValue& entry, Array& box) {
  const std::string_view number = entryNumberView(entry);
  if (isConcatEntry(entry)) {
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < box.size(); ++i) {
      if (entryNumberView(box[i]) == number) candidates.push_back(i);
    }
    if (joinNearestGroup(entry, box, candidates)) return;
  }
  addOneNewSmsToViewList_WithConcatSmsDict_AtIndex(box, entry, insertionIndex(number, box));
}

void SmsBoxStore::addOneNewSmsToViewList_WithConcatSmsDict_AtIndex(Array& box,
                                                                   const PlistValue& entry,
                                                                   std::size_t index) {
  const PlistValue* part = firstPartOf(entry);
  if (part == nullptr) return;  // an entry without a part has nothing to show
  const bool concat = isConcatEntry(entry);
  PlistValue header = PlistValue::dict();
  if (concat) {
    const PlistValue* readHeader = headerOf(entry);
    const PlistValue fallback = PlistValue::dict();
    const PlistValue& source = readHeader != nullptr ? *readHeader : fallback;
    setKey(header, kRefIndex, PlistValue::integer(integerAt(source, kRefIndex)));
    setKey(header, kTotalNum, PlistValue::integer(integerAt(source, kTotalNum)));
  }
  const std::string number = part->stringAt(kMobilephone);
  setKey(header, kMobilephone, PlistValue::string(number));
  setKey(header, kStat, PlistValue::integer(integerAt(*part, kStat)));
  setKey(header, kUsername, PlistValue::string(m_names.searchNameAtPhoneBookFromSms(number)));
  if (const PlistValue* date = dateAt(*part, kDate)) setKey(header, kDate, *date);

  PlistValue added = PlistValue::dict();
  setKey(added, kConcatSmsFlag, PlistValue::boolean(concat));
  setKey(added, kConcatSmsInfo, std::move(header));
  setKey(added, kSmsInfo, concat ? PlistValue::array({*part}) : *part);
  box.insert(box.begin() + static_cast<long>(std::min(index, box.size())), std::move(added));
}

bool SmsBoxStore::existSubMsgSeqNum_InArray(std::int64_t seqNum, const Array& parts) {
  return std::any_of(parts.begin(), parts.end(), [seqNum](const PlistValue& part) {
    return integerAt(part, kSeqNum) == seqNum;
  });
}

bool SmsBoxStore::removePartWithIndex(Array& box, std::int64_t index) {
  for (auto entry = box.begin(); entry != box.end(); ++entry) {
    if (PlistValue::Array* parts = partArrayOf(*entry)) {
      const auto part = std::find_if(parts->begin(), parts->end(), [index](const PlistValue& p) {
        return integerAt(p, kIndex) == index;
      });
      if (part == parts->end()) continue;
      parts->erase(part);
      if (parts->empty()) box.erase(entry);
      return true;
    }
    const PlistValue* part = firstPartOf(*entry);
    if (part != nullptr && integerAt(*part, kIndex) == index) {
      box.erase(entry);
      return true;
    }
  }
  return false;
}

bool SmsBoxStore::smsInfoKeySort(const PlistValue& a, const PlistValue& b) {
  return integerAt(a, kSeqNum) < integerAt(b, kSeqNum);
}

void SmsBoxStore::addToPcDraftBoxWithPhone(const std::string& recipient, const std::string& text,
                                           int partCount, platform::PlistDate now) {
  const std::string stat = partCount >= 2 ? draftPartStat(partCount, partCount) : std::string();
  boxList(kBoxLocalDraft)
      ->push_back(makeFlatDraft(recipient, m_names.searchNameAtPhoneBookFromSms(recipient), text,
                                now, stat));
}

void SmsBoxStore::addToPcDraftBoxWithDictionary(const PlistValue& entry, platform::PlistDate now) {
  const std::string number = entryNumber(entry);
  std::string text;
  std::string stat;
  if (isConcatEntry(entry)) {
    const Array* parts = partArrayOf(entry);
    const PlistValue* header = headerOf(entry);
    if (parts != nullptr) text = joinConcatPartTexts(*parts);
    stat = draftPartStat(parts != nullptr ? static_cast<int>(parts->size()) : 0,
                         header != nullptr ? static_cast<int>(integerAt(*header, kTotalNum)) : 0);
  } else if (const PlistValue* part = firstPartOf(entry)) {
    text = part->stringAt(kMessagetext);
  }
  boxList(kBoxLocalDraft)
      ->push_back(
          makeFlatDraft(number, m_names.searchNameAtPhoneBookFromSms(number), text, now, stat));
}

}  // namespace messaging
