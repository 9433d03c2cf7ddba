#include "contacts/PbModel.h"

#include <QString>
#include <algorithm>

#include "contacts/array_file.h"
#include "platform/log.h"
#include "platform/plist_file.h"
#include "platform/ui/text_lookup.h"

PbModel* Pb_Model = nullptr;

namespace {

using platform::PlistValue;

const std::string kUsername = "username";
const std::string kMobilephone = "mobilephone";
const std::string kGroupname = "groupname";
const std::string kNewContact = "New contact";
// Digit runs in group names are capped so that "next number" arithmetic cannot overflow.
constexpr int kMaxGroupNumber = 1000000000;
constexpr std::size_t kNumberTail = 8;

std::string text(const PlistValue& contact, std::string_view key) {
  const PlistValue* value = contact.find(key);
  return value && value->asString() ? *value->asString() : std::string();
}

QString qtext(const PlistValue& contact, std::string_view key) {
  return QString::fromStdString(text(contact, key));
}

PlistValue groupHeader(const std::string& name) {
  return PlistValue::dict({{kGroupname, PlistValue::string(name)}});
}

// The stored group's dictionaries; a group that lost its header gets an unnamed one, so element
// 0 is always there.
PlistValue normalisedGroup(const PlistValue::Array& stored) {
  PlistValue::Array group;
  for (const PlistValue& element : stored) {
    if (element.isDict()) group.push_back(element);
  }
  if (group.empty()) group.push_back(groupHeader(""));
  return PlistValue::array(std::move(group));
}

bool validIndex(int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

const PlistValue* at(const PlistValue::Array& list, int index) {
  return validIndex(index, list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

void eraseAt(PlistValue::Array& list, int index) {
  if (validIndex(index, list.size())) list.erase(list.begin() + index);
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Length of name once decimal digits are removed from both ends.
qsizetype trimmedLength(const QString& name) {
  qsizetype begin = 0;
  qsizetype end = name.size();
  while (begin < end && isDigit(name[begin])) ++begin;
  while (end > begin && isDigit(name[end - 1])) --end;
  return end - begin;
}

// The number the name carries from its trimmed length on; 0 when no digit stands there.
int trailingNumber(const QString& name) {
  std::int64_t number = 0;
  for (qsizetype i = trimmedLength(name); i < name.size() && isDigit(name[i]); ++i) {
    number = std::min<std::int64_t>(kMaxGroupNumber, number * 10 + (name[i].unicode() - u'0'));
  }
  return static_cast<int>(number);
}

std::string numberTail(const std::string& number) {
  return number.size() > kNumberTail ? number.substr(number.size() - kNumberTail) : number;
}

const PlistValue* contactWithNumberTail(const PlistValue::Array& contacts, std::size_t first,
                                        const std::string& key) {
  for (std::size_t i = first; i < contacts.size(); ++i) {
    const std::string number = text(contacts[i], kMobilephone);
    if (!number.empty() && numberTail(number) == key) return &contacts[i];
  }
  return nullptr;
}

const PlistValue* contactNameContaining(const PlistValue::Array& contacts, std::size_t first,
                                        const QString& part) {
  for (std::size_t i = first; i < contacts.size(); ++i) {
    if (qtext(contacts[i], kUsername).contains(part, Qt::CaseInsensitive)) return &contacts[i];
  }
  return nullptr;
}

const PlistValue* contactNamed(const PlistValue::Array& contacts, std::size_t first,
                               const std::string& name) {
  for (std::size_t i = first; i < contacts.size(); ++i) {
    if (text(contacts[i], kUsername) == name) return &contacts[i];
  }
  return nullptr;
}

}  // namespace

PbModel::PbModel(std::string phoneBookFile) : phoneBookFile_m(std::move(phoneBookFile)) {
  Pb_Model = this;
}

PbModel::~PbModel() {
  if (Pb_Model == this) Pb_Model = nullptr;
}

void PbModel::loadPhoneList() {
  pcPhoneList_m.clear();
  for (const PlistValue& stored : contacts::loadArrayFile(phoneBookFile_m)) {
    if (const PlistValue::Array* elements = stored.asArray()) {
      pcPhoneList_m.push_back(normalisedGroup(*elements));
    }
  }
  simPhoneList_m.clear();
  currentSearchGroup_m.clear();
  currentPasteGroup_m.clear();
  currentGroup_m = -1;
  if (pcPhoneList_m.empty()) {
    pcPhoneList_m.push_back(
        PlistValue::array({groupHeader(platform::ui::loc("Group").toStdString())}));
    SavePhoneList2File();
  }
}

void PbModel::SavePhoneList2File() { saveRecord2File(0, phoneBookFile_m); }

void PbModel::saveRecord2File(int which, const std::string& path) {
  if (which != 0 && which != 1) return;
  const platform::Status saved =
      platform::savePlistFile(path, PlistValue::array(which == 0 ? pcPhoneList_m : simPhoneList_m));
  if (!saved.isOk()) platform::logLine("Cannot save the phonebook: %s", saved.message().c_str());
}

PbModel::List* PbModel::group(int index) {
  return validIndex(index, pcPhoneList_m.size())
             ? pcPhoneList_m[static_cast<std::size_t>(index)].asArray()
             : nullptr;
}

const PbModel::List* PbModel::group(int index) const {
  return validIndex(index, pcPhoneList_m.size())
             ? pcPhoneList_m[static_cast<std::size_t>(index)].asArray()
             : nullptr;
}

PbModel::List* PbModel::currentGroup() { return group(currentGroup_m); }

const PbModel::List* PbModel::GetCurrentgroup() const { return group(currentGroup_m); }

int PbModel::GetPCGroupCount() const { return static_cast<int>(pcPhoneList_m.size()); }

int PbModel::GetGroupUserNum(int index) const {
  const List* found = group(index);
  return found ? static_cast<int>(found->size()) - 1 : 0;
}

int PbModel::GetPCCurUserCount() const {
  int count = 0;
  for (int i = 0; i < GetPCGroupCount(); ++i) count += GetGroupUserNum(i);
  return count;
}

const PbModel::Contact* PbModel::GetPCUserByIndex(int index, int position) const {
  const List* found = group(index);
  return found ? at(*found, position + 1) : nullptr;
}

bool PbModel::localFull() const { return GetPCCurUserCount() >= PCUserMaxCount; }

void PbModel::insertByName(List& list, std::size_t first, const Contact& contact) {
  const QString name = qtext(contact, kUsername);
  auto place =
      std::find_if(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(),
                   [&](const PlistValue& existing) {
                     return QString::localeAwareCompare(name, qtext(existing, kUsername)) < 0;
                   });
  list.insert(place, contact);
}

int PbModel::AddUser2Group(const Contact& contact, int index) {
  List* found = group(index);
  if (!found) return 0;
  if (localFull()) return kPhonebookFull;
  insertByName(*found, 1, contact);
  SavePhoneList2File();
  return kAdded;
}

int PbModel::AddUser2CurGrop(const Contact& contact) {
  List* found = currentGroup();
  if (!found) return 0;
  if (localFull()) return kPhonebookFull;
  found->push_back(contact);
  SavePhoneList2File();
  return kAdded;
}

void PbModel::DeletePCUserByIndex(int index, int position) {
  List* found = group(index);
  if (!found || !validIndex(position + 1, found->size()) || position < 0) return;
  eraseAt(*found, position + 1);
  SavePhoneList2File();
}

void PbModel::DeleteUserFromCurGrop(int position) { DeletePCUserByIndex(currentGroup_m, position); }

void PbModel::DeleteGrop(int index) {
  if (!group(index)) return;
  eraseAt(pcPhoneList_m, index);
  currentGroup_m = -1;
  SavePhoneList2File();
}

void PbModel::addGroup() {
  const std::string proposed =
      platform::ui::loc("Group").toStdString() + " " + std::to_string(GetPCGroupCount());
  pcPhoneList_m.push_back(PlistValue::array({groupHeader(getNewGroupItem(proposed))}));
  SavePhoneList2File();
}

std::string PbModel::getNewGroupItem(const std::string& proposed) const {
  const QString base = platform::ui::loc("Group");
  QString answer = QString::fromStdString(proposed);
  int number = trailingNumber(answer);
  for (int i = 0; i < GetPCGroupCount(); ++i) {
    const QString name = qtext(*GetPCUserByIndex(i, -1), kGroupname);
    if (!name.contains(base)) continue;
    number = std::max(number, std::min(kMaxGroupNumber, trailingNumber(name) + 1));
    answer = answer.left(trimmedLength(name)) + QString::number(number);
  }
  return answer.toStdString();
}

int PbModel::checktNewGroupItem_groupindex(const std::string& name, int index) const {
  for (int i = 0; i < GetPCGroupCount(); ++i) {
    if (i != index && text(*GetPCUserByIndex(i, -1), kGroupname) == name) return 0;
  }
  return 1;
}

void PbModel::SetCurrentgroup(int side) {
  if (side == 0) currentGroup_m = 0;
  CurGroupIndex = side;
}

int PbModel::GetCurGroupUserNum() const { return GetGroupUserNum(currentGroup_m); }

const PbModel::Contact* PbModel::GetUserFromCurGroup(int position) const {
  const List* found = GetCurrentgroup();
  return found ? at(*found, position) : nullptr;
}

int PbModel::indexOfUserInCurGroup(const Contact& contact) const {
  const List* found = GetCurrentgroup();
  if (!found) return -1;
  const auto it = std::find(found->begin(), found->end(), contact);
  return it == found->end() ? -1 : static_cast<int>(it - found->begin());
}

int PbModel::GetSimCurUserCount() const { return static_cast<int>(simPhoneList_m.size()); }

const PbModel::Contact* PbModel::GetUserFromSim(int position) const {
  return at(simPhoneList_m, position);
}

int PbModel::indexOfUserInSimList(const Contact& entry) const {
  const auto it = std::find(simPhoneList_m.begin(), simPhoneList_m.end(), entry);
  return it == simPhoneList_m.end() ? -1 : static_cast<int>(it - simPhoneList_m.begin());
}

void PbModel::AddUser2SimList(const Contact& entry) { simPhoneList_m.push_back(entry); }

void PbModel::DeleteContactFromSimList(int position) { eraseAt(simPhoneList_m, position); }

void PbModel::clearUserList() { simPhoneList_m.clear(); }

void PbModel::InitSimPhoneList() { simPhoneList_m.clear(); }

namespace {

PlistValue::Array::iterator sameSimIndex(PlistValue::Array& list, const PlistValue& entry) {
  const PlistValue* index = entry.find("index");
  if (!index) return list.end();
  return std::find_if(list.begin(), list.end(), [&](const PlistValue& existing) {
    const PlistValue* other = existing.find("index");
    return other && *other == *index;
  });
}

}  // namespace

void PbModel::sortByUsername(const Contact& entry) {
  const auto old = sameSimIndex(simPhoneList_m, entry);
  if (old != simPhoneList_m.end()) simPhoneList_m.erase(old);
  insertByName(simPhoneList_m, 0, entry);
}

void PbModel::addContactToSimList(const Contact& entry) {
  const auto old = sameSimIndex(simPhoneList_m, entry);
  if (old != simPhoneList_m.end()) {
    *old = entry;
  } else {
    simPhoneList_m.push_back(entry);
  }
}

void PbModel::InitCurSearchGroup() { currentSearchGroup_m.clear(); }

void PbModel::AddUser2CurSearchGroup(const Contact& hit) { currentSearchGroup_m.push_back(hit); }

int PbModel::GetCurSearchGroupCount() const {
  return static_cast<int>(currentSearchGroup_m.size());
}

const PbModel::Contact* PbModel::GetUSerFromCurSearchGroup(int position) const {
  return at(currentSearchGroup_m, position);
}

void PbModel::DeleteUserFromCurSearchGroup(int position) {
  if (position == kAllSearchResults) {
    currentSearchGroup_m.clear();
  } else {
    eraseAt(currentSearchGroup_m, position);
  }
  SavePhoneList2File();
}

void PbModel::AddUser2CurPasteGroup(const Contact& contact) {
  currentPasteGroup_m.push_back(contact);
}

void PbModel::DeleteAllUsersinCurPasteGroup() { currentPasteGroup_m.clear(); }

int PbModel::GetUserCountofCurPasteGroup() const {
  return static_cast<int>(currentPasteGroup_m.size());
}

const PbModel::Contact* PbModel::GetUserFromCurPasteGroupbyIndex(int position) const {
  return at(currentPasteGroup_m, position);
}

const PbModel::Contact* PbModel::findUserNameInPCSide(const std::string& name) const {
  for (int i = 0; i < GetPCGroupCount(); ++i) {
    if (const Contact* found = contactNamed(*group(i), 1, name)) return found;
  }
  return nullptr;
}

const PbModel::Contact* PbModel::findUserNameInSimSide(const std::string& name) const {
  return contactNamed(simPhoneList_m, 0, name);
}

bool PbModel::isUserNameexistInPCSide(const std::string& name) const {
  return findUserNameInPCSide(name) != nullptr;
}

bool PbModel::isUserNameInSimSide(const std::string& name) const {
  return findUserNameInSimSide(name) != nullptr;
}

bool PbModel::isUserName_existInPbookSide(const std::string& name, int side) const {
  if (side == 0) return isUserNameexistInPCSide(name);
  if (side == 1) return isUserNameInSimSide(name);
  return false;
}

std::optional<std::string> PbModel::mobilePhoneForUser(const std::string& name) const {
  const Contact* found = findUserNameInPCSide(name);
  if (!found) found = findUserNameInSimSide(name);
  if (!found) return std::nullopt;
  for (const char* key : {"mobilephone", "officephone"}) {
    if (const PlistValue* number = found->find(key))
      return number->asString() ? *number->asString() : "";
  }
  return std::nullopt;
}

std::string PbModel::defaultUserNameForSide(int side) const {
  std::string name = kNewContact;
  for (int n = 1; isUserName_existInPbookSide(name, side); ++n)
    name = kNewContact + std::to_string(n);
  return name;
}

int PbModel::CheckCharactorleagle(const std::string& number) const {
  if (number.empty()) return 0;
  return number.find_first_not_of(NumberCharactor) == std::string::npos ? 1 : 0;
}

std::string PbModel::searchNameAtPhoneBook(const std::string& number, bool simAvailable) const {
  const std::string key = numberTail(number);
  for (int i = 0; i < GetPCGroupCount(); ++i) {
    if (const Contact* found = contactWithNumberTail(*group(i), 1, key))
      return text(*found, kUsername);
  }
  if (simAvailable) {
    if (const Contact* found = contactWithNumberTail(simPhoneList_m, 0, key)) {
      return text(*found, kUsername);
    }
  }
  return number;
}

std::string PbModel::getcontact_Diag() const {
  return std::to_string(GetSimCurUserCount()) + "/" + std::to_string(SimUserMaxCount);
}

std::string PbModel::searchUserAtPhoneBook(const std::string& part, bool simAvailable) const {
  // An empty text would match every name and put a stranger's number in its place.
  if (part.empty()) return part;
  const QString wanted = QString::fromStdString(part);
  for (int i = 0; i < GetPCGroupCount(); ++i) {
    if (const Contact* found = contactNameContaining(*group(i), 1, wanted)) {
      return text(*found, kMobilephone);
    }
  }
  if (simAvailable) {
    if (const Contact* found = contactNameContaining(simPhoneList_m, 0, wanted)) {
      return text(*found, kMobilephone);
    }
  }
  return part;
}
