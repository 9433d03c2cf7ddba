// The call page's controller against recording doubles: its page, the datacard manager, the AT
// back end, the voice library, the other modules with a wall clock, a mixer, the ring player and
// the manual run loop.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "atengine/at_cmd_ids.h"
#include "atengine/at_res_paras_device.h"
#include "contacts/callControl.h"
#include "contacts/call_datacard.h"
#include "contacts/call_page_view.h"
#include "contacts/call_peers.h"
#include "contacts/output_volume.h"
#include "contacts/voice_library.h"
#include "platform/manual_run_loop.h"
#include "platform/parlango.h"
#include "platform/paths.h"
#include "platform/plist_file.h"
#include "platform/sound/mixer.h"
#include "platform/testing/recording_sound_player.h"
#include "platform/testing/scripted_alert_presenter.h"
#include "platform/testing/temp_dir.h"

class FakeCallView : public CallPageView {
 public:
  std::string numberText() const override { return number; }
  void setNumberText(const std::string& text) override { number = text; }
  void setNumberEnabled(bool enabled) override { numberEnabled = enabled; }
  void setCallButtonEnabled(bool enabled) override { callEnabled = enabled; }
  void setEndButtonEnabled(bool enabled) override { endEnabled = enabled; }
  void showStatus(const std::string& text) override { status = text; }
  void showState(const std::string& text) override { state = text; }
  void showCallTime(const std::string& text) override { callTime = text; }
  int microphoneLevel() const override { return mic; }
  int outputVolumeValue() const override { return volume; }
  void showOutputVolume(int value) override { volume = value; }
  void selectTab(const std::string& identifier) override { tabs.push_back(identifier); }
  void savePanelStates() override { ++saves; }
  void restorePanelStates() override { ++restores; }

  bool locked() const { return saves > restores; }

  std::string number;
  bool numberEnabled = false;
  bool callEnabled = false;
  bool endEnabled = false;
  std::string status;
  std::string state;
  std::string callTime;
  int mic = 3;
  int volume = 0;
  std::vector<std::string> tabs;
  int saves = 0;
  int restores = 0;
};

// Each request as a short text: "ATD<number>", "ATA", "CHUP", "ATH", "ZDET", "init".
class FakeCallDatacard : public CallDatacard {
 public:
  void addATDWithModuleId_withDialNum_withCmdType(std::int32_t module, const std::string& number,
                                                  std::uint8_t type) override {
    queue(module, "ATD" + number + (type == kCmdTypeExecute ? "" : "?"));
  }
  void addATAWithModuleId(std::int32_t module) override { queue(module, "ATA"); }
  void addCHUPWithModuleId(std::int32_t module) override { queue(module, "CHUP"); }
  void addATHWithModuleId(std::int32_t module) override { queue(module, "ATH"); }
  void addZDETWithModuleId(std::int32_t module) override { queue(module, "ZDET"); }
  void addCallInitATCmdWithModuleId(std::int32_t module) override { queue(module, "init"); }

  std::vector<std::string> queued;

 private:
  void queue(std::int32_t module, const std::string& what) {
    queued.push_back(module == kModuleCall ? what : what + "@" + std::to_string(module));
  }
};

class FakeBackEnd : public AtBackEnd {
 public:
  int SendToBack(const _BK_AT_CMD_T* cmd) override {
    sent.push_back(*cmd);
    return 0;
  }
  int SendAtCmd(const char*) override { return 0; }
  std::vector<_BK_AT_CMD_T> sent;
};

// Like the null back end of libtalkr: connected from the start of a call's audio to its end.
class FakeVoice : public VoiceLibrary {
 public:
  bool bind() override {
    calls.push_back("bind");
    bound = bindable;
    return bound;
  }
  void release() override {
    calls.push_back("release");
    bound = connected = false;
  }
  void dialCall() override {
    calls.push_back("dial");
    connected = bound;
  }
  void stopCall() override {
    calls.push_back("stop");
    connected = false;
  }
  int getCallConnectFlag() const override { return bound && connected ? 1 : 0; }

  bool bindable = true;
  bool bound = false;
  bool connected = false;
  std::vector<std::string> calls;
};

class FakeCallPeers : public CallPeers {
 public:
  int connectFlog() const override { return dataConnection; }
  void phoneCallClicked() override { log.push_back("Calls tab"); }
  void netWorkEnable() override { log.push_back("netWorkEnable"); }
  void endSmsInfoWindowForCall() override { log.push_back("end sms panel"); }
  void addCallRecord(const platform::PlistValue& record) override { records.push_back(record); }
  void refillCallRecords() override { log.push_back("refill records"); }
  void newContactWithNumber(const std::string& number) override {
    log.push_back("new contact " + number);
  }
  void newMessageTo(const std::string& number) override { log.push_back("new message " + number); }
  platform::PlistDate now() const override { return {seconds * 1'000'000}; }

  int dataConnection = 0;
  std::int64_t seconds = 700'000'000;
  std::vector<std::string> log;
  std::vector<platform::PlistValue> records;
};

// A device whose master channel works unless told otherwise; the stereo pair are channels 1, 2.
class FakeMixer : public platform::Mixer {
 public:
  bool openDefaultOutput() override { return present; }
  std::optional<double> masterVolume() override {
    return masterWorks ? std::optional<double>(master) : std::nullopt;
  }
  bool masterVolumeSettable() override { return masterWorks; }
  bool setMasterVolume(double value) override {
    master = value;
    return true;
  }
  std::optional<std::array<int, 2>> stereoChannels() override {
    return pair ? std::optional<std::array<int, 2>>({1, 2}) : std::nullopt;
  }
  std::optional<double> channelVolume(int channel) override {
    const auto it = channels.find(channel);
    return it == channels.end() ? std::nullopt : std::optional<double>(it->second);
  }
  bool setChannelVolume(int channel, double value) override {
    channels[channel] = value;
    return true;
  }

  bool present = true;
  bool masterWorks = true;
  bool pair = true;
  double master = 0.5;
  std::map<int, double> channels;
};

// What a call controller is built over, but its page.
struct CallDoubles {
  callControl::Context contextWith(CallPageView& page) {
    return {&page,   &datacard, &backEnd, &voice,     &peers,
            &volume, &sound,    &loop,    userConfig, settings};
  }

  platform::TempDir dir;
  platform::ManualRunLoop loop;
  platform::ScriptedAlertPresenter alerts;
  platform::RecordingSoundPlayer sound;
  FakeCallDatacard datacard;
  FakeBackEnd backEnd;
  FakeVoice voice;
  FakeCallPeers peers;
  FakeMixer mixer;
  OutputVolume volume{mixer};
  std::string userConfig = dir.file("dataCardConfig.plist");
  std::string settings = dir.file("settings.plist");
};

class CallControlTest : public ::testing::Test, public CallDoubles {
 public:
  CallControlTest();
  // The localised text of key, as the page shows it.
  static std::string text(const char* key);

  // A modem online with a ready SIM and 112 as emergency number.
  void online();
  // The command's answer or the notice, as the datacard manager hands it over.
  void deliver(std::uint16_t cmdId, std::uint8_t result = kResultOk);
  void deliverClip(const std::string& number);
  void deliverCring(const std::string& type);
  void deliverEcc(const std::vector<std::string>& numbers, std::uint8_t result = kResultOk);
  // The user types number and presses the call button.
  void dialNumber(const std::string& number);
  // Each state reached the ordinary way: dialling 123, connected after the far end answered,
  // ringing from +15550001.
  void toState(int state);
  // The kind key of the one record written, and its duration.
  std::string recordKind(std::size_t index = 0) const;
  std::string recordText(const char* key, std::size_t index = 0) const;

  FakeCallView view;
  // A test may reset() it to end the controller mid-call.
  std::optional<callControl> controller{std::in_place, contextWith(view)};
  callControl& control = *controller;
};
