#include <gtest/gtest.h>

#include "messaging/sms_list_sorter.h"
#include "messaging/sms_username_refresher.h"
#include "msgbox_test_entries.h"
#include "platform/testing/temp_dir.h"

namespace {

using messaging::SmsListSorter;
using msgboxtest::part;
using msgboxtest::PlistValue;
using msgboxtest::readEntry;

std::vector<std::string> texts(const PlistValue::Array& list) {
  std::vector<std::string> out;
  for (const PlistValue& e : list)
    out.push_back(messaging::firstPartOf(e)->stringAt(messaging::kMessagetext));
  return out;
}

PlistValue datedEntry(const char* text, std::int64_t date) {
  return readEntry(part("+1", text, 1, 0, date));
}

TEST(MsgBoxSortTest, DateSortsAlternateNewestFirstThenOldestFirst) {
  PlistValue::Array list = {datedEntry("3", 3), datedEntry("2", 2), datedEntry("1", 1),
                            datedEntry("4", 4)};
  SmsListSorter sorter;
  EXPECT_TRUE(sorter.directionFor(messaging::kSortKeyDate));
  sorter.compareWithIdentifier_withList(messaging::kSortKeyDate, list, false);
  EXPECT_EQ(texts(list), (std::vector<std::string>{"4", "3", "2", "1"}));
  EXPECT_FALSE(sorter.directionFor(messaging::kSortKeyDate));
  list = {datedEntry("3", 3), datedEntry("2", 2), datedEntry("1", 1), datedEntry("4", 4)};
  sorter.compareWithIdentifier_withList(messaging::kSortKeyDate, list, false);
  EXPECT_EQ(texts(list), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_TRUE(sorter.directionFor(messaging::kSortKeyText));
}

TEST(MsgBoxSortTest, EmptyListOrUnknownKeyLeavesTheFlag) {
  SmsListSorter sorter;
  PlistValue::Array empty;
  sorter.compareWithIdentifier_withList(messaging::kSortKeyDate, empty, false);
  EXPECT_TRUE(sorter.directionFor(messaging::kSortKeyDate));
  PlistValue::Array list = {datedEntry("b", 1), datedEntry("a", 2)};
  sorter.compareWithIdentifier_withList("stat", list, false);
  EXPECT_EQ(texts(list), (std::vector<std::string>{"b", "a"}));
}

TEST(MsgBoxSortTest, TextOrdersConcatenatedEntryByFirstPartAndKeepsEqualKeysInOrder) {
  PlistValue concat = readEntry(part("+1", "m", 1, 1), 1, 2);
  messaging::setKey(concat, messaging::kSmsInfo,
                    PlistValue::array({part("+1", "m", 1, 1), part("+1", "zz", 1, 2)}));
  PlistValue::Array list = {readEntry(part("+1", "B", 1)), concat, readEntry(part("+2", "a", 1)),
                            readEntry(part("+3", "b", 1))};
  SmsListSorter sorter;
  sorter.compareWithIdentifier_withList(messaging::kSortKeyText, list, false);  // descending
  sorter.compareWithIdentifier_withList(messaging::kSortKeyText, list, false);  // ascending
  EXPECT_EQ(texts(list), (std::vector<std::string>{"a", "B", "b", "m"}));
}

TEST(MsgBoxSortTest, FlatDraftsSortByTheirOwnKeys) {
  PlistValue::Array drafts;
  for (const char* number : {"2", "3", "1"}) {
    PlistValue d = PlistValue::dict();
    messaging::setKey(d, messaging::kMobilephone, PlistValue::string(number));
    drafts.push_back(d);
  }
  SmsListSorter sorter;
  sorter.compareWithIdentifier_withList(messaging::kSortKeyMobilephone, drafts, true);
  std::vector<std::string> order;
  for (const PlistValue& d : drafts) order.push_back(d.stringAt(messaging::kMobilephone));
  EXPECT_EQ(order, (std::vector<std::string>{"3", "2", "1"}));
}

class MsgBoxSortRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int row : {messaging::kBoxLocalInBox, messaging::kBoxSimOutBox}) {
      *boxes.boxList(row) = {datedEntry("old", 1), datedEntry("new", 2)};
    }
  }
  msgboxtest::TableNames names;
  messaging::SmsBoxStore boxes{names};
  SmsListSorter sorter;
};

TEST_F(MsgBoxSortRoutingTest, HeaderClicksAlternateIndicatorAndOrder) {
  using messaging::kBoxLocalInBox;
  EXPECT_EQ(sorter.sortShownBox("date", boxes, kBoxLocalInBox), "NSAscendingSortIndicator");
  EXPECT_EQ(texts(*boxes.boxList(kBoxLocalInBox)), (std::vector<std::string>{"new", "old"}));
  EXPECT_EQ(sorter.sortShownBox("date", boxes, kBoxLocalInBox), "NSDescendingSortIndicator");
  EXPECT_EQ(texts(*boxes.boxList(kBoxLocalInBox)), (std::vector<std::string>{"old", "new"}));
  EXPECT_EQ(sorter.sortShownBox("stat", boxes, kBoxLocalInBox), std::nullopt);
  EXPECT_EQ(texts(*boxes.boxList(kBoxLocalInBox)), (std::vector<std::string>{"old", "new"}));
}

TEST_F(MsgBoxSortRoutingTest, SortButtonPicksTheBoxByStoreAndRow) {
  EXPECT_FALSE(sorter.sortSMSList("date", boxes, 2, 1));
  EXPECT_FALSE(sorter.sortSMSList("date", boxes, 1, 3));
  EXPECT_TRUE(sorter.sortSMSList("date", boxes, 1, 1));
  EXPECT_EQ(texts(*boxes.boxList(messaging::kBoxSimOutBox)),
            (std::vector<std::string>{"new", "old"}));
  EXPECT_EQ(texts(*boxes.boxList(messaging::kBoxLocalInBox)),
            (std::vector<std::string>{"old", "new"}));
}

// The store keeps each box's sort keys across loads, merges, sorts and changes made through a
// box's list. A kept key that went stale would sort the box in an old order.
class MsgBoxKeptKeysTest : public ::testing::Test {
 protected:
  void expectKeysFresh() {
    for (const int row : {0, 1, 2, 4, 5, 6}) {
      std::vector<messaging::SmsEntryKeys> fresh;
      for (const PlistValue& e : *boxes.box(row))
        fresh.push_back(messaging::SmsBoxStore::keysOf(e, row == messaging::kBoxLocalDraft));
      EXPECT_TRUE(boxes.keysOfBox(row) == fresh) << row;
    }
  }
  // Each sort through the store must give the order the same sort gives a copy of the entries.
  void sortEveryWay(int row) {
    using namespace messaging;
    for (const std::string_view key : {kSortKeyDate, kSortKeyMobilephone, kSortKeyDate,
                                       kSortKeyUsername, kSortKeyText, kSortKeyMobilephone}) {
      SCOPED_TRACE(key);
      PlistValue::Array copy = *boxes.box(row);
      reference.compareWithIdentifier_withList(key, copy, row == kBoxLocalDraft);
      sorter.sortShownBox(key, boxes, row);
      EXPECT_EQ(*boxes.box(row), copy) << row;
      expectKeysFresh();
    }
  }

  platform::TempDir dir;
  const messaging::SmsBoxPaths paths{dir.file("smsInBoxData.plist"),
                                     dir.file("smsOutBoxData.plist"),
                                     dir.file("smsDraftBoxData.plist")};
  msgboxtest::TableNames names;
  messaging::SmsBoxStore boxes{names};
  SmsListSorter sorter;
  SmsListSorter reference;
};

TEST_F(MsgBoxKeptKeysTest, SortsAfterEveryKindOfChangeUseTheEntriesCurrentKeys) {
  using namespace messaging;
  {
    SmsBoxStore writer(names);
    writer.loadSmsList(paths);
    writer.procViewListWithReadList_WithBox_WithWay(
        {readEntry(part("+2", "b", 1, 0, 20)), readEntry(part("+1", "a", 1, 0, 20)),
         readEntry(part("+3", "c2", 1, 2, 30), 7, 3), readEntry(part("+4", "d", 0, 0, 10))},
        kBoxLocalInBox, "ME");
    writer.addToPcDraftBoxWithPhone("+9", "z", 1, {6});
    writer.addToPcDraftBoxWithPhone("+8", "y", 1, {5});
    ASSERT_TRUE(writer.writeInBox().isOk());
    ASSERT_TRUE(writer.writeDraftBox().isOk());
  }
  boxes.loadSmsList(paths);
  expectKeysFresh();
  sortEveryWay(kBoxLocalInBox);
  sortEveryWay(kBoxLocalDraft);

  // A listing: one part joins the concatenated entry ahead of its stored part, others start
  // entries of their own, one at a moment an entry already has.
  const PlistValue::Array listing = {readEntry(part("+3", "c1", 0, 1, 25), 7, 3),
                                     readEntry(part("+5", "e", 0, 0, 20)),
                                     readEntry(part("+6", "f", 0, 1, 50), 8, 2)};
  boxes.procViewListWithReadList_WithBox_WithWay(listing, kBoxLocalInBox, "ME");
  boxes.procViewListWithReadList_WithBox_WithWay(listing, kBoxLocalInBox, "SM");
  sortEveryWay(kBoxLocalInBox);
  sortEveryWay(kBoxSimInBox);

  // Changes made through the lists: an arrival on top, a deletion, a name refresh, new drafts.
  boxes.boxList(kBoxLocalInBox)
      ->insert(boxes.boxList(kBoxLocalInBox)->begin(), readEntry(part("+7", "g", 0, 0, 5)));
  sortEveryWay(kBoxLocalInBox);
  boxes.boxList(kBoxLocalInBox)->erase(boxes.boxList(kBoxLocalInBox)->begin() + 2);
  sortEveryWay(kBoxLocalInBox);
  SmsUsernameRefresher refresher(boxes, names);
  names.names["+2"] = "Zoe";
  refresher.initFinished();
  refresher.procUsernameChanged();
  refresher.getNewUsername(kBoxLocalInBox);
  sortEveryWay(kBoxLocalInBox);
  boxes.addToPcDraftBoxWithPhone("+0", "x", 1, {7});
  sortEveryWay(kBoxLocalDraft);
  boxes.clearSimBoxes();
  expectKeysFresh();
}

TEST(MsgBoxSortSequenceTest, ArrowImageFollowsTheSequence) {
  SmsListSorter sorter;
  EXPECT_EQ(SmsListSorter::sortImageForSequence(sorter.sortSequence()), "smsSortDown");
  sorter.reverseSMSSortSequence();
  EXPECT_EQ(SmsListSorter::sortImageForSequence(sorter.sortSequence()), "smsSortUp");
  EXPECT_EQ(SmsListSorter::sortImageForSequence(2), std::nullopt);
}

}  // namespace
