// The message pane: what Apply stores and sends, the revert, and the three getters the messaging
// module reads while it builds a message.
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "atengine/globals_accessors.h"
#include "mainwindow/SettingsMessagePane.h"
#include "mainwindow/UserConfigList.h"
#include "platform/plist_file.h"
#include "tests/mainwindow/settings_pane_fixture.h"

namespace {

class MessagePaneTest : public SettingsPaneTest {
 protected:
  MessagePaneTest() : SettingsPaneTest("<key>MessageCenterNum</key><string>+79001234567</string>") {
    GlobalSetNewSMSLoc(1);
  }

  QComboBox* validity() { return outlet<QComboBox>(pane, "ValidityPeriodBtn"); }
  QComboBox* storeLoc() { return outlet<QComboBox>(pane, "messageStoreLoc"); }
  QLineEdit* centre() { return outlet<QLineEdit>(pane, "messageCenter"); }

  SettingsMessagePane pane{context};
};

TEST_F(MessagePaneTest, ValidityPeriodByteFollowsTheStoredIndex) {
  struct Case {
    int stored;
    std::uint8_t byte;
  };
  for (const Case c :
       {Case{0, 143}, Case{1, 167}, Case{2, 173}, Case{3, 255}, Case{-1, 255}, Case{7, 255}}) {
    SCOPED_TRACE(c.stored);
    GlobalSetValidPeriod(c.stored);
    EXPECT_EQ(pane.TMSG_GetSMValidPeriod(), c.byte);
  }
}

TEST_F(MessagePaneTest, NothingStoredGivesLongestPeriodNoReportAndTheFieldsText) {
  writeSettings("");
  globals.reset();
  globals = std::make_unique<globals_inits>(dataDir.path());
  centre()->setText(QStringLiteral("+7111"));
  EXPECT_EQ(pane.TMSG_GetSMValidPeriod(), 255);
  EXPECT_EQ(pane.TMSG_GetdeliverReprt(), 0);
  EXPECT_EQ(pane.TMSG_GetMessageCenter(), "+7111");
}

TEST_F(MessagePaneTest, TypedValidityTextIsMappedToAnItemOnApply) {
  struct Case {
    const char* typed;
    int index;
    std::uint8_t byte;
  };
  for (const Case c :
       {Case{"A week", 2, 173}, Case{"12 hours", 0, 143}, Case{"three days", 3, 255}}) {
    SCOPED_TRACE(c.typed);
    validity()->setCurrentIndex(-1);
    validity()->setEditText(QString::fromLatin1(c.typed));
    pane.MessageSetApply();
    EXPECT_EQ(GlobalGetValidPeriod()->intValue(), c.index);
    EXPECT_EQ(pane.TMSG_GetSMValidPeriod(), c.byte);
  }
  EXPECT_TRUE(datacard.queued.empty());
}

TEST_F(MessagePaneTest, ApplySendsCentreAndPositionAndStoresReport) {
  centre()->setEnabled(true);
  centre()->setText(QStringLiteral("+4915"));
  storeLoc()->setEnabled(true);
  storeLoc()->setCurrentIndex(-1);
  storeLoc()->setEditText(QStringLiteral("PC"));
  outlet<QRadioButton>(pane, "DeliveryReportBtn_0")->setChecked(true);
  pane.MessageSetApply();
  EXPECT_EQ(datacard.queued, (std::vector<std::string>{"CSCA 4 2 +4915", "ZSMSD 4 2 2"}));
  EXPECT_EQ(pane.TMSG_GetdeliverReprt(), 1);
  EXPECT_FALSE(outlet<QPushButton>(pane, "MessageSetApplyBtn")->isEnabled());
}

TEST_F(MessagePaneTest, EmptyEnabledCentreAlertsRevertsAndStillSendsPosition) {
  centre()->setEnabled(true);
  storeLoc()->setEnabled(true);
  storeLoc()->setCurrentIndex(0);
  alerts.expectAlert(0, "The message centre number must not be empty!");
  pane.MessageSetApply();
  EXPECT_EQ(centre()->text(), QStringLiteral("+79001234567"));
  // The revert selected the stored position before it was sent.
  EXPECT_EQ(datacard.queued, (std::vector<std::string>{"ZSMSD 4 2 1"}));
}

TEST_F(MessagePaneTest, DisabledFieldsAreLeftOut) {
  pane.MessageSetApply();
  EXPECT_TRUE(datacard.queued.empty());
  EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(MessagePaneTest, CancelShowsTheStoredChoices) {
  GlobalSetValidPeriod(1);
  GlobalSetDeliveryReport(1);
  centre()->setEnabled(true);
  centre()->setText(QStringLiteral("typed"));
  storeLoc()->setEnabled(true);
  storeLoc()->setCurrentIndex(2);
  pane.MessageSetCancel();
  EXPECT_EQ(centre()->text(), QStringLiteral("+79001234567"));
  EXPECT_EQ(storeLoc()->currentIndex(), 1);
  EXPECT_EQ(validity()->currentIndex(), 1);
  EXPECT_TRUE(outlet<QRadioButton>(pane, "DeliveryReportBtn_0")->isChecked());
}

TEST_F(MessagePaneTest, ComboBoxDataSource) {
  EXPECT_EQ(pane.numberOfItemsInComboBox(validity()), 4);
  EXPECT_EQ(pane.numberOfItemsInComboBox(storeLoc()), 3);
  QComboBox other;
  EXPECT_EQ(pane.numberOfItemsInComboBox(&other), 0);
  EXPECT_EQ(pane.comboBox_objectValueForItemAtIndex(storeLoc(), 1), QStringLiteral("(U)SIM"));
  EXPECT_TRUE(pane.comboBox_objectValueForItemAtIndex(storeLoc(), 3).isNull());
  EXPECT_TRUE(pane.comboBox_objectValueForItemAtIndex(&other, 0).isNull());
}

class UserConfigListTest : public SettingsPaneTest {};

TEST_F(UserConfigListTest, UnreadableFileIsMovedAsideBeforeTheFirstWrite) {
  const std::string path = dataDir.write("dataCardConfig.plist", "not a plist");
  UserConfigList list(path);
  EXPECT_FALSE(list.text("smsSoundFileName"));
  list.setText("smsSoundFileName", "/a.wav");
  list.storeConfigList();
  const platform::Result<platform::PlistValue> stored = platform::loadPlistDictionary(path);
  ASSERT_TRUE(stored.isOk());
  EXPECT_EQ(*stored.value().find("smsSoundFileName")->asString(), "/a.wav");
  int asideFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir.path())) {
    if (entry.path().filename().string().starts_with("dataCardConfig.plist.unreadable-")) {
      ++asideFiles;
    }
  }
  EXPECT_EQ(asideFiles, 1);
}

TEST_F(UserConfigListTest, MissingFileStartsEmptyAndKeepsOtherKeysOnWrite) {
  const std::string path = dataDir.file("dataCardConfig.plist");
  {
    UserConfigList list(path);
    EXPECT_FALSE(list.number("deliverreport"));
    list.setNumber("deliverreport", 1);
    list.setText("ConnectMute", "NO");
    list.storeConfigList();
  }
  UserConfigList again(path);
  again.setText("ConnectMute", "YES");
  again.storeConfigList();
  UserConfigList third(path);
  EXPECT_EQ(third.number("deliverreport"), 1);
  EXPECT_EQ(third.text("ConnectMute"), "YES");
}

}  // namespace
