#include "tests/mainwindow/main_window_fixture.h"

#include <QLabel>
#include <algorithm>
#include <cstring>

#include "platform/parlango.h"
#include "platform/paths.h"
#include "platform/testing/qt_test_app.h"
#include "platform/ui/named_image_view.h"

OffscreenApp::OffscreenApp() { platform::ensureQtApplication(); }

bool FakeDatacard::isHomeOrFriendly(const std::string& key) const {
  return std::find(spdi.begin(), spdi.end(), key) != spdi.end();
}

std::optional<std::string> FakeSettings::configSettingForKey(const std::string& key) const {
  const auto it = configDict.find(key);
  if (it == configDict.end()) return std::nullopt;
  return it->second;
}

int FakeSettings::currentBattery(int sample) {
  if (batterySamples.size() == 5) batterySamples.erase(batterySamples.begin());
  batterySamples.push_back(sample);
  unsigned sum = 0;
  for (int s : batterySamples) sum += static_cast<unsigned>(s);
  return static_cast<int>(sum / batterySamples.size());
}

bool FakeSettings::settingsFileFlag(const std::string& key) const {
  const auto it = fileFlags.find(key);
  return it != fileFlags.end() && it->second;
}

std::optional<std::string> FakeSettings::settingsFileText(const std::string& key) const {
  const auto it = fileTexts.find(key);
  if (it == fileTexts.end()) return std::nullopt;
  return it->second;
}

int AlertProbe::run(const std::string& title, const std::string& message,
                    const std::vector<std::string>& buttons) {
  callsBefore.push_back(m_log.size());
  modal.push_back(platform::RunLoop::current().inModal());
  if (whileShown) whileShown();
  return ScriptedAlertPresenter::run(title, message, buttons);
}

MainWindowTest::MainWindowTest() {
  platform::RunLoop::setCurrent(&loop);
  Parlango_Init(
      platform::joinPath(platform::resourcesDir(), "English.lproj/LanguageTokenList.txt"));
  mainWindowControl::initialize();
  window = std::make_unique<mainWindowControl>(mainWindowControl::Environment{
      &datacard, &settings, QStringLiteral("linkdesk_tests"), QStringLiteral("en")});
  window->awakeFromNib();
}

MainWindowTest::~MainWindowTest() {
  window.reset();
  platform::RunLoop::setCurrent(nullptr);
}

std::unique_ptr<_BK_AT_RES_T> MainWindowTest::record(std::uint16_t cmdId, std::uint8_t result,
                                                     const std::string& bytes,
                                                     std::uint8_t cmdType) const {
  auto res = std::make_unique<_BK_AT_RES_T>();
  std::memset(res.get(), 0, sizeof(*res));
  res->TargetModuleID = kModuleMainWindow;
  res->SourceModuleID = kModuleBackEnd;
  res->CmdID = cmdId;
  res->CmdType = cmdType;
  res->Result = result;
  const std::size_t n = std::min(bytes.size(), sizeof(res->Paras));
  std::memcpy(res->Paras, bytes.data(), n);
  res->ParaLen = static_cast<std::uint32_t>(n);
  return res;
}

std::unique_ptr<_BK_AT_RES_T> MainWindowTest::ints(std::uint16_t cmdId, std::uint8_t result,
                                                   std::vector<std::int32_t> values) const {
  std::string bytes(values.size() * sizeof(std::int32_t), '\0');
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return record(cmdId, result, bytes);
}

std::string fields(const std::vector<std::pair<std::string, std::size_t>>& parts) {
  std::string bytes;
  for (const auto& [value, size] : parts) {
    std::string field(size, '\0');
    std::memcpy(field.data(), value.data(), std::min(value.size(), size - 1));
    bytes += field;
  }
  return bytes;
}

QString MainWindowTest::text(const char* name) const { return outlet<QLabel>(name)->text(); }

QString MainWindowTest::image(const char* name) const {
  return outlet<platform::ui::NamedImageView>(name)->imageName();
}
