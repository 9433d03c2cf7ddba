// The offscreen main window under test: a QApplication, a temporary data folder, the English
// token list, scripted alerts, a manual run loop, a fake datacard manager recording what is
// queued, the edition's settings and recording pages for every module.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "atengine/at_records.h"
#include "mainwindow/mainWindowControl.h"
#include "mainwindow/main_window_datacard.h"
#include "mainwindow/main_window_settings.h"
#include "mainwindow/main_window_view.h"
#include "platform/manual_run_loop.h"
#include "platform/testing/recording_workspace.h"
#include "platform/testing/scripted_alert_presenter.h"
#include "platform/testing/temp_dir.h"
#include "tests/mainwindow/fake_pages.h"

class FakeDatacard : public MainWindowDatacard {
 public:
  struct Queued {
    std::string command;  // "CPIN", "ZPINPUK", "SETTING"
    std::uint8_t moduleId;
    std::string first;
    std::string second;
    int number;
    bool operator==(const Queued&) const = default;
  };

  DatacardStatus status = DatacardStatus::kOther;
  std::string cpin = "READY";
  int pinTimes = 3;
  int pukTimes = 10;
  std::string spn;
  int spnCondition = 0;
  std::vector<std::string> spdi;
  std::string roam = "ROAM_OFF";
  std::vector<Queued> queued;

  DatacardStatus getCurrentStatus() const override { return status; }
  std::string getCPIN_Code() const override { return cpin; }
  int getZPINTimes() const override { return pinTimes; }
  int getZPUKTimes() const override { return pukTimes; }
  std::string getSPN() const override { return spn; }
  int getDisplayCondForSpn() const override { return spnCondition; }
  bool isHomeOrFriendly(const std::string& key) const override;
  std::string getRoamStatus() const override { return roam; }
  void addCPINWithModuleId_withPIN_withNewPIN_withCmdType(std::uint8_t moduleId,
                                                          const std::string& pin,
                                                          const std::string& newPin,
                                                          std::uint8_t cmdType) override {
    queued.push_back({"CPIN", moduleId, pin, newPin, cmdType});
  }
  void addZPINPUKWithModuleId(std::uint8_t moduleId) override {
    queued.push_back({"ZPINPUK", moduleId, "", "", 0});
  }
  void addSettingCmdWithModuleId_withAPN_withNetworkClass(std::uint8_t moduleId,
                                                          const std::string& apn,
                                                          int networkClass) override {
    queued.push_back({"SETTING", moduleId, apn, "", networkClass});
  }
};

class FakeSettings : public MainWindowSettings {
 public:
  std::optional<std::vector<std::string>> modules;
  std::map<std::string, std::string> configDict;
  std::map<std::string, bool> fileFlags;
  int networkClass = 0;
  std::vector<int> batterySamples;
  int runContext = -1;

  std::optional<std::vector<std::string>> toolBarItems() const override { return modules; }
  std::optional<std::string> configSettingForKey(const std::string& key) const override;
  int currentNetworkClass() const override { return networkClass; }
  int currentBattery(int sample) override;
  void setRunContextIdentifier(int identifier) override { runContext = identifier; }
  bool minimizeWhenStart() const override { return false; }
  bool settingsFileFlag(const std::string& key) const override;
  std::optional<std::string> settingsFileText(const std::string& key) const override;
  std::map<std::string, std::string> fileTexts;
};

// Answers alerts from the script and notes, for each one, how many page calls had been made
// and whether the run loop was modal while it was up.
class AlertProbe : public platform::ScriptedAlertPresenter {
 public:
  explicit AlertProbe(const CallLog& log) : m_log(log) {}
  int run(const std::string& title, const std::string& message,
          const std::vector<std::string>& buttons) override;

  std::vector<std::size_t> callsBefore;
  std::vector<bool> modal;
  std::function<void()> whileShown;  // runs while each alert is up

 private:
  const CallLog& m_log;
};

// The one offscreen QApplication of the test binary, made before any widget.
struct OffscreenApp {
  OffscreenApp();
};

// A record of fixed-size NUL-padded text fields.
std::string fields(const std::vector<std::pair<std::string, std::size_t>>& parts);

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest();
  ~MainWindowTest() override;

  void setModules(std::vector<std::string> modules) { settings.modules = std::move(modules); }
  // A response record for module 3 whose Paras hold bytes.
  std::unique_ptr<_BK_AT_RES_T> record(std::uint16_t cmdId, std::uint8_t result,
                                       const std::string& bytes = std::string(),
                                       std::uint8_t cmdType = 0) const;
  std::unique_ptr<_BK_AT_RES_T> ints(std::uint16_t cmdId, std::uint8_t result,
                                     std::vector<std::int32_t> values) const;
  template <typename W>
  W* outlet(const char* name) const {
    return window->MainWindow()->template findChild<W*>(QString::fromLatin1(name));
  }
  QString text(const char* name) const;
  QString image(const char* name) const;

  OffscreenApp app;
  platform::TempDir dataDir;
  platform::ScopedEnv dataEnv{"LINKDESK_DATA_DIR", dataDir.path().c_str()};
  platform::ManualRunLoop loop;
  FakePages pages;
  AlertProbe alerts{pages.log};
  platform::RecordingWorkspace workspace;
  FakeDatacard datacard;
  FakeSettings settings;
  std::unique_ptr<mainWindowControl> window;
};
