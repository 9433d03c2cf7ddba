#include <QAction>
#include <QToolBar>

#include "platform/parlango.h"
#include "platform/paths.h"
#include "platform/ui/radio_matrix.h"
#include "platform/ui/tab_host.h"
#include "tests/mainwindow/main_window_fixture.h"

namespace {

class ToolbarTest : public MainWindowTest {
 protected:
  // The module keys of the actions on the toolbar, in order (spaces and logo are widgets).
  QStringList shownItems() const {
    QStringList keys;
    for (QAction* action : outlet<QToolBar>("ToolBar")->actions()) {
      if (!action->objectName().isEmpty()) keys << action->objectName();
    }
    return keys;
  }
  QString selectedTab() const { return window->MainWindow()->MainTabView->selectedIdentifier(); }
  void addTabs(std::initializer_list<const char*> identifiers) {
    for (const char* identifier : identifiers) {
      window->addModulePage(QString::fromLatin1(identifier), new QWidget());
    }
  }
};

TEST_F(ToolbarTest, DefaultIdentifiersPerEdition) {
  const QStringList tail = {"NSToolbarFlexibleSpaceItem", "NSToolbarSpaceItem",
                            "Custom Logo Toolbar Item Identifier"};
  setModules({});
  EXPECT_EQ(window->setToolBarDefaultItemArray(), QStringList({"dial", "set", "Help"}) + tail);
  setModules({"dial", "ussd", "ussdTel", "sms", "phonebook", "dialRecord", "set", "stk",
              "connection", "pax", "Help", "call"});
  EXPECT_EQ(window->setToolBarDefaultItemArray(),
            QStringList({"dial", "ussd", "ussdTel", "sms", "phonebook", "dialRecord", "set", "stk",
                         "connection", "pax", "Help"}) +
                tail);
  EXPECT_EQ(window->toolbarAllowedItemIdentifiers(nullptr).size(), 15);
}

TEST_F(ToolbarTest, BuiltOnceWithTheEditionsItems) {
  // The fixture's window was built with no module list.
  EXPECT_EQ(shownItems(), QStringList({"Internet", "Setting", "Help"}));
  EXPECT_EQ(window->toolbarItem("call")->text(), "Call");
  EXPECT_EQ(window->toolbarItem("dialRecord")->text(), "Connection records");
  EXPECT_FALSE(window->toolbarItem("ussdTel")->isEnabled());
  EXPECT_TRUE(window->toolbarItem("ussd")->isEnabled());
}

TEST_F(ToolbarTest, StateRefreshChangesImagesOnlyForListedStates) {
  for (int state : {0, 6, 13}) {
    window->loadToolBar(state);
    EXPECT_EQ(window->toolbarItem("ussd")->property("imageName").toString(), "ussd") << state;
  }
  window->loadToolBar(12);
  EXPECT_EQ(window->toolbarItem("ussd")->property("imageName").toString(), "stk");
  EXPECT_EQ(window->toolbarItem("ussdTel")->property("imageName").toString(), "stk");
  EXPECT_EQ(window->toolbarItem("pax")->property("imageName").toString(), "ussd.png");
  EXPECT_FALSE(window->toolbarItem("ussdTel")->isEnabled());
}

TEST_F(ToolbarTest, ClicksRefreshThePageThenSelectItsTab) {
  addTabs({"Internet", "SMS", "PhoneBook", "stk", "dialRecord", "Setting", "ussdTel", "Call"});
  const struct {
    const char* item;
    const char* tab;
    CallLog calls;
  } cases[] = {{"SMS", "SMS", {{"sms.updateInterface", 0}}},
               {"PhoneBook", "PhoneBook", {{"phonebook.updateInterface", 0}}},
               {"stk", "stk", {{"stk.updateInterface", 0}}},
               {"dialRecord", "dialRecord", {{"records.updateInterface", 0}}},
               {"Setting", "Setting", {{"settings.updateInterface", 0}}},
               {"ussdTel", "ussdTel", {{"ussd.dealUssdToolbarClicked", 0}}},
               {"Call", "Call", {}},
               {"Internet", "Internet", {{"dial.updateInterface", 0}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    pages.log.clear();
    window->toolbaritemclicked(c.item);
    EXPECT_EQ(pages.log, c.calls);
    EXPECT_EQ(selectedTab(), c.tab);
  }
}

TEST_F(ToolbarTest, PortalItemsOpenOnlyWebAddressesAndKeepTheTab) {
  addTabs({"Internet"});
  window->SelectInternetModule();
  Parlango_Init(dataDir.write("tokens.txt",
                              "STRING_PAX_URL_LABLE = https://portal.example/pax\n"
                              "STRING_DEFAULT_URL_LABLES = file:///etc/passwd\n"));
  window->toolbaritemclicked("pax");
  window->toolbaritemclicked("Connection");
  EXPECT_EQ(workspace.openedUrls(), std::vector<std::string>{"https://portal.example/pax"});
  EXPECT_EQ(selectedTab(), "Internet");
}

TEST_F(ToolbarTest, ModuleSelectorByCaption) {
  addTabs({"Internet", "ussd", "SMS", "dialRecord", "Setting"});
  window->moduleSelect(std::string("Account"));
  EXPECT_EQ(window->MainWindow()->moduleSelectAt->selectedColumn(), 1);
  EXPECT_EQ(selectedTab(), "ussd");
  EXPECT_TRUE(pages.log.empty()) << "the USSD page is not reset for its own tab";

  window->moduleSelect(std::string("Messages"));
  const CallLog expected = {{"ussd.Cancel", 0}, {"sms.updateInterface", 0}};
  EXPECT_EQ(pages.log, expected);
  EXPECT_EQ(selectedTab(), "SMS");

  pages.log.clear();
  window->moduleSelect(std::string("no such caption"));
  EXPECT_EQ(selectedTab(), "SMS");
  EXPECT_EQ(window->MainWindow()->moduleSelectAt->selectedColumn(), 2);

  window->moduleSelect(std::string("Statistics"));
  const CallLog records = {{"ussd.Cancel", 0},
                           {"sms.updateInterface", 0},
                           {"ussd.Cancel", 0},
                           {"records.updateInterface", 0}};
  EXPECT_EQ(pages.log, records);
}

TEST_F(ToolbarTest, RelabelAfterLanguageChange) {
  Parlango_Init(
      platform::joinPath(platform::resourcesDir(), "Russian.lproj/LanguageTokenList.txt"));
  window->resetToolBar();
  EXPECT_EQ(window->toolbarItem("ussd")->text(), "USSD");
  EXPECT_EQ(window->toolbarItem("call")->text(), "Звонок");
  EXPECT_EQ(window->toolbarItem("set")->text(), "Настройки");
  EXPECT_EQ(window->toolbarItem("dialRecord")->text(), "Журнал");
  EXPECT_EQ(window->toolbarItem("dialRecord")->toolTip(), "Журнал соединений");
}

TEST_F(ToolbarTest, UnknownTabIsIgnored) {
  addTabs({"Internet"});
  window->SelectInternetModule();
  window->changeToOtherModule("NoSuchTab");
  EXPECT_EQ(selectedTab(), "Internet");
  window->phoneCallClicked();
  EXPECT_EQ(selectedTab(), "Internet");
}

}  // namespace

namespace {

TEST_F(ToolbarTest, HelpActionShowsTheStartPageAndTheSelectorTheHelpTab) {
  addTabs({"Internet"});
  window->SelectInternetModule();
  window->helpClicked();
  EXPECT_EQ(selectedTab(), "");
  window->moduleSelect(std::string("Help"));
  EXPECT_EQ(selectedTab(), "Help");
  EXPECT_EQ(window->MainWindow()->moduleSelectAt->selectedColumn(), 5);
}

}  // namespace
