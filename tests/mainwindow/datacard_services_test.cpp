#include <QTextBrowser>
#include <filesystem>

#include "tests/mainwindow/main_window_fixture.h"

namespace {

class DatacardServicesTest : public MainWindowTest {
 protected:
  void helpPage(const std::string& folder) {
    std::filesystem::create_directories(dataDir.file(folder + "/English"));
    dataDir.write(folder + "/English/index.html", "<p>help</p>");
  }
  std::string shownHelp() const {
    return outlet<QTextBrowser>("helpView")->source().toLocalFile().toStdString();
  }
};

TEST_F(DatacardServicesTest, ManagerAlertIsALaterModalStep) {
  alerts.expectAlert(0, "Warning");
  window->showAlert("STRING_OK_LABEL", "STRING_WARNING_LABEL", "OK");
  EXPECT_TRUE(alerts.alerts().empty()) << "shown while the manager was still in its step";
  loop.runPending();
  ASSERT_EQ(alerts.alerts().size(), 1u);
  EXPECT_TRUE(alerts.modal[0]);
  EXPECT_FALSE(loop.inModal());
}

TEST_F(DatacardServicesTest, HelpPageOfTheModelElseTheFallbackFolder) {
  helpPage("RB374");
  window->LoadHelpPathForModem();
  EXPECT_NE(shownHelp().find("/RB374/English/index.html"), std::string::npos);

  helpPage("MF-1");
  window->setModemType("MF-1");
  window->LoadHelpPathForModem();
  EXPECT_NE(shownHelp().find("/MF-1/English/index.html"), std::string::npos);

  settings.fileTexts["DefaultHelp"] = "Other";
  helpPage("Other");
  window->setModemType("Unknown");
  window->LoadHelpPathForModem();
  EXPECT_NE(shownHelp().find("/Other/English/index.html"), std::string::npos);
}

TEST_F(DatacardServicesTest, ModelNameCannotLeaveTheDataFolder) {
  helpPage("RB374");
  for (const char* model : {"../RB374", "..", "/tmp", "RB374/../RB374"}) {
    SCOPED_TRACE(model);
    outlet<QTextBrowser>("helpView")->clear();
    window->setModemType(model);
    window->LoadHelpPathForModem();
    // The fallback folder's page, never a path built from the name.
    EXPECT_EQ(shownHelp().find(".."), std::string::npos);
  }
}

TEST_F(DatacardServicesTest, PresenceQueriesForTheManager) {
  EXPECT_TRUE(window->hasCallForm());
  EXPECT_FALSE(window->supportAutoNotify());
  setModules({"call"});
  EXPECT_TRUE(window->hasModuleWith("call"));
  EXPECT_FALSE(window->hasModuleWith("videocall"));
}

}  // namespace
