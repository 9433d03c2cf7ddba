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
  pcInBoxList = m_inBoxFile.load();
  pcOutBoxList = m_outBoxFile.load();
  pcDraftBoxList = m_draftBoxFile.load();
}

SmsBoxStore::Array* SmsBoxStore::boxList(int row) {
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
  simInBoxList.clear();
  simOutBoxList.clear();
  simDraftBoxList.clear();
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
  Array* target = boxList(way == "SM" ? box + kBoxSimInBox : box);
  if (box != kBoxLocalInBox) {
    addReadList_ToViewList(readList, *target);
    return;
  }
  mergeIntoInbox(readList, *target);
}

void SmsBoxStore::addReadList_ToViewList(const Array& readList, Array& box) {
  for (const PlistValue& entry : readList) addOneSmsDict_ToViewList(entry, box);
}

namespace {

// What orders an entry in time, and what finds the groups a part may join.
struct TimeKey {
  std::int64_t date = 0;
  std::string_view number;  // lives in the entry's header, which moving the entry keeps in place
  bool concat = false;
};

TimeKey timeKeyOf(const PlistValue& entry) {
  // The header holds a copy of the date whenever the entry was grouped here; the part's is read
  // only for the entries an arrival put in as they were read.
  const PlistValue* header = headerOf(entry);
  const PlistValue* date = header != nullptr ? dateAt(*header, kDate) : nullptr;
  TimeKey key;
  key.date = dateMicros(date != nullptr ? date : entryDate(entry));
  if (header != nullptr) key.number = header->stringAt(kMobilephone);
  key.concat = isConcatEntry(entry);
  return key;
}

// Newest first; entries of one moment stay in descending number order, as after a sort by
// number.
void sortByTime(PlistValue::Array& box, const std::vector<TimeKey>& keys) {
  SmsBoxStore::reorderBox(box, [&keys](std::size_t a, std::size_t b) {
    return keys[a].date != keys[b].date ? keys[a].date > keys[b].date
                                        : keys[a].number > keys[b].number;
  });
}

}  // namespace

// The inbox ends in time order whatever order its entries had, so new entries go to its end and
// one sort puts everything in place. Each entry of a large inbox is read once, for its time and
// the index by number of the concatenated ones that a part may join.
void SmsBoxStore::mergeIntoInbox(const Array& readList, Array& inbox) {
  inbox.reserve(inbox.size() + readList.size());
  std::vector<TimeKey> keys;
  keys.reserve(inbox.capacity());
  std::unordered_map<std::string_view, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < inbox.size(); ++i) {
    keys.push_back(timeKeyOf(inbox[i]));
    if (keys.back().concat) groups[keys.back().number].push_back(i);
  }
  for (const PlistValue& entry : readList) {
    const bool concat = isConcatEntry(entry);
    if (concat && joinNearestGroup(entry, inbox, groups[entryNumberView(entry)])) continue;
    addOneNewSmsToViewList_WithConcatSmsDict_AtIndex(inbox, entry, inbox.size());
    if (keys.size() == inbox.size()) continue;  // nothing to show, nothing added
    keys.push_back(timeKeyOf(inbox.back()));
    if (concat) groups[entryNumberView(entry)].push_back(inbox.size() - 1);
  }
  sortByTime(inbox, keys);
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

void SmsBoxStore::sortBox(Array& box, ConcatSortContext context) {
  // The keys are taken once, then the entries are moved into their order.
  if (context == ConcatSortContext::kTime) {
    std::vector<TimeKey> keys(box.size());
    for (std::size_t i = 0; i < box.size(); ++i) keys[i] = timeKeyOf(box[i]);
    sortByTime(box, keys);
    return;
  }
  std::vector<std::string_view> numbers(box.size());
  for (std::size_t i = 0; i < box.size(); ++i) numbers[i] = entryNumberView(box[i]);
  reorderBox(box, [&numbers](std::size_t a, std::size_t b) { return numbers[a] > numbers[b]; });
}

void SmsBoxStore::addToPcDraftBoxWithPhone(const std::string& recipient, const std::string& text,
                                           int partCount, platform::PlistDate now) {
  const std::string stat = partCount >= 2 ? draftPartStat(partCount, partCount) : std::string();
  pcDraftBoxList.push_back(
      makeFlatDraft(recipient, m_names.searchNameAtPhoneBookFromSms(recipient), text, now, stat));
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
  pcDraftBoxList.push_back(
      makeFlatDraft(number, m_names.searchNameAtPhoneBookFromSms(number), text, now, stat));
}

}  // namespace messaging
