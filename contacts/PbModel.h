// The phonebook model: the local phonebook kept in "phoneBook.plist" (an array of groups, each an
// array whose element 0 is the header {groupname} and whose other elements are contacts), the
// in-memory list of (U)SIM entries, the phonebook window's working lists and the limits of each
// side. Contacts are string dictionaries (username, mobilephone, ...); missing keys read as empty.
//
// Indexes out of range are ignored: look-ups answer null, removals change nothing.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/plist.h"

class PbModel {
 public:
  using Contact = platform::PlistValue;
  using List = platform::PlistValue::Array;

  static constexpr int kAdded = 1;
  static constexpr int kPhonebookFull = 2;
  // DeleteUserFromCurSearchGroup with this position empties the whole result list.
  static constexpr int kAllSearchResults = 10000;

  // Sets the file path and the local limits and makes this the global Pb_Model.
  explicit PbModel(std::string phoneBookFile);
  ~PbModel();
  PbModel(const PbModel&) = delete;
  PbModel& operator=(const PbModel&) = delete;

  // Start-up and file.
  void loadPhoneList();
  void SavePhoneList2File();
  // which 0 writes the local groups, 1 the SIM list; other values write nothing.
  void saveRecord2File(int which, const std::string& path);

  // Local groups and contacts.
  int GetPCGroupCount() const;
  int GetGroupUserNum(int group) const;
  int GetPCCurUserCount() const;
  // position -1 answers the group header.
  const Contact* GetPCUserByIndex(int group, int position) const;
  int AddUser2Group(const Contact& contact, int group);
  int AddUser2CurGrop(const Contact& contact);
  void DeletePCUserByIndex(int group, int position);
  void DeleteUserFromCurGrop(int position);
  void DeleteGrop(int group);
  void addGroup();
  std::string getNewGroupItem(const std::string& proposed) const;
  int checktNewGroupItem_groupindex(const std::string& name, int group) const;
  void SetCurrentgroup(int side);
  // The current group (header first), or null.
  const List* GetCurrentgroup() const;
  int GetCurGroupIndex() const { return CurGroupIndex; }
  int GetCurGroupUserNum() const;
  const Contact* GetUserFromCurGroup(int position) const;
  // Index in the current group counting the header; -1 when absent.
  int indexOfUserInCurGroup(const Contact& contact) const;

  // The SIM list.
  int GetSimCurUserCount() const;
  const Contact* GetUserFromSim(int position) const;
  const List& GetSimUserList() const { return simPhoneList_m; }
  int indexOfUserInSimList(const Contact& entry) const;
  void AddUser2SimList(const Contact& entry);
  void DeleteContactFromSimList(int position);
  void clearUserList();
  void InitSimPhoneList();
  void sortByUsername(const Contact& entry);
  void addContactToSimList(const Contact& entry);

  // Search results and paste buffer.
  void InitCurSearchGroup();
  void AddUser2CurSearchGroup(const Contact& hit);
  const List& GetCurSearchGroup() const { return currentSearchGroup_m; }
  int GetCurSearchGroupCount() const;
  const Contact* GetUSerFromCurSearchGroup(int position) const;
  void DeleteUserFromCurSearchGroup(int position);
  void AddUser2CurPasteGroup(const Contact& contact);
  void DeleteAllUsersinCurPasteGroup();
  int GetUserCountofCurPasteGroup() const;
  const Contact* GetUserFromCurPasteGroupbyIndex(int position) const;
  const List& GetCurrentPasteGroup() const { return currentPasteGroup_m; }

  // Limits.
  void SetPCMaxNumberLen(std::int32_t value) { nMaxNumberLen_pc = value; }
  std::int32_t GetPCMaxNumberLen() const { return nMaxNumberLen_pc; }
  void SetPCMaxNameLen(std::int32_t value) { nMaxNameLen_pc = value; }
  std::int32_t GetPCMaxNameLen() const { return nMaxNameLen_pc; }
  void SetPCMaxCount(std::int32_t value) { PCUserMaxCount = value; }
  std::int32_t GetPCMaxCount() const { return PCUserMaxCount; }
  void SetSimMaxCount(std::int32_t value) { SimUserMaxCount = value; }
  std::int32_t GetSimMaxCount() const { return SimUserMaxCount; }
  void SetSimMaxNumberLen(std::int32_t value) { nMaxNumberLen_sim = value; }
  std::int32_t GetSimMaxNumberLen() const { return nMaxNumberLen_sim; }
  void SetSimMaxNameLen(std::int32_t value) { nMaxNameLen_simm = value; }
  std::int32_t GetSimMaxNameLen() const { return nMaxNameLen_simm; }

  // Name look-ups and checks (exact, case-sensitive names).
  bool isUserNameexistInPCSide(const std::string& name) const;
  bool isUserNameInSimSide(const std::string& name) const;
  bool isUserName_existInPbookSide(const std::string& name, int side) const;
  const Contact* findUserNameInPCSide(const std::string& name) const;
  const Contact* findUserNameInSimSide(const std::string& name) const;
  // The contact's mobilephone, else its officephone; empty optional when neither is stored.
  std::optional<std::string> mobilePhoneForUser(const std::string& name) const;
  std::string defaultUserNameForSide(int side) const;
  int CheckCharactorleagle(const std::string& number) const;

  // Look-ups the phonebook window offers other modules; simAvailable says whether the window's
  // (U)SIM store can be chosen.
  std::string searchNameAtPhoneBook(const std::string& number, bool simAvailable) const;
  std::string getcontact_Diag() const;
  std::string searchUserAtPhoneBook(const std::string& text, bool simAvailable) const;

 private:
  List* group(int index);
  const List* group(int index) const;
  List* currentGroup();
  bool localFull() const;
  void insertByName(List& list, std::size_t first, const Contact& contact);

  std::string phoneBookFile_m;
  List pcPhoneList_m;
  List simPhoneList_m;
  // Index of the current group in pcPhoneList_m; -1 for none.
  int currentGroup_m = -1;
  List currentSearchGroup_m;
  List currentPasteGroup_m;

 public:
  // Pending SIM writes and deletes and their state bits, kept by the SIM phonebook code.
  List m_addUserList;
  List m_delUserList;
  int m_del_add_state = 0;

  const std::string NumberCharactor = "0123456789*#+";

 private:
  std::int32_t SimUserMaxCount = 0;
  int CurGroupIndex = 0;
  std::int32_t nMaxNumberLen_sim = 0;
  std::int32_t nMaxNameLen_simm = 0;
  std::int32_t nMaxNumberLen_pc = 40;
  std::int32_t nMaxNameLen_pc = 40;
  std::int32_t PCUserMaxCount = 1000;
};

// The process's phonebook model, set by its constructor.
extern PbModel* Pb_Model;
