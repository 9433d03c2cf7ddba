// The call page's controller (module 7, global callForm): places, answers, rejects and ends
// voice calls through the modem, keeps the call state, shows the status line, the state label
// and the call time, plays the ring, starts and stops the voice audio and writes a call record
// when a call ends. The dial pad, the tones and the two level controls are here too
// (callControl_pad.cpp).
//
// Call states: 0 idle, 1 dialling, 2 connected, 3 ringing. Every return to 0 unlocks the main
// window (when the page locked it), stops the call timer and the voice audio.
//
// Answers of the commands it queued through the datacard manager and the call notices it is
// registered for come through PostProcAtRes; answers of its raw tone and level commands come the
// same way from the AT back end and are not used.
//
// Threads: main thread only. The status animation, the call timer and its clearing are run-loop
// timers, cancelled when the controller goes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "atengine/at_records.h"
#include "atengine/contact_ports.h"
#include "atengine/module_ports.h"
#include "atengine/module_registry.h"
#include "atengine/page_ports.h"
#include "platform/plist.h"
#include "platform/run_loop.h"
#include "platform/sound/sound_player.h"
#include "platform/timer_group.h"

class CallDatacard;
class CallPageView;
class CallPeers;
class OutputVolume;
class VoiceLibrary;

// The number of the current call: the number dialled, or the caller's number.
extern std::string calnum;

class callControl : public CallPagePort, public CallNumberPort, public AtResultHandler {
 public:
  struct Context {
    CallPageView* view;
    CallDatacard* datacard;
    AtBackEnd* backEnd;  // the raw tone and level commands
    VoiceLibrary* voice;
    CallPeers* peers;
    OutputVolume* volume;
    platform::SoundPlayer* sound;
    platform::RunLoop* loop;
    std::string userConfigFile;  // "dataCardConfig.plist": the settings window's sound choice
    std::string settingsFile;    // "settings.plist"
  };

  static constexpr std::int64_t kCallTimerMs = 100;
  static constexpr std::int64_t kClearTimeMs = 500;
  static constexpr std::int64_t kAnimationMs = 1000;
  static constexpr std::size_t kMaxCallType = 29;

  explicit callControl(const Context& context);
  ~callControl() override;
  callControl(const callControl&) = delete;
  callControl& operator=(const callControl&) = delete;

  // The page exists: idle, ready, no call time.
  void awakeFromNib();

  // ---- actions of the page
  void callStart();
  void callEnd();
  void saveNumber();
  void smsFromCall();
  // The number field's filter, after each edit by the user.
  void controlTextDidChange();
  // Another page's number for the field (the records' call-back, the phonebook's call): it
  // passes the field's filter and the tab shows; nothing is dialled. During a call the field is
  // left alone.
  void showNumber(const std::string& number, const std::string& tabIdentifier);

  // ---- dial pad, tones and levels (callControl_pad.cpp)
  // dp_0 to dp_9, dp_asterisk, dp_hash: key is the character.
  void dp_key(char key);
  void dp_back();
  void setMicVal();
  void setVolVal();
  void setVol();
  static int EarphoneVolConvert(int level);
  void SendDTMFCommand(char key);
  void SendReadEarphoneVol();
  void SendReadMicrophoneVolCom();
  void SendSetMicrophoneVolCom(std::int32_t level);

  // ---- CallPagePort, CallNumberPort, AtResultHandler
  void updateInterface() override { setVol(); }
  void CM_OnReceiveNetCardStatusChange(int status) override;
  void set2GNetFlag(int flag) override { Net2GFlag = flag; }
  int get2GNetFlag() const override { return Net2GFlag; }
  void setIncomingCallSoundEnable(bool enable) override { m_incomingCallSoundEnable = enable; }
  int getCallConnectFlag() const override;
  int getCallState() const override { return callState; }
  void callWithPhoneNumber(const std::string& number) override { showNumber(number, "Calls"); }
  void PostProcAtRes(_BK_AT_RES_T* res) override;

  // ---- state, for the page and the tests
  int callRecordTypeNow() const { return callRecordType; }
  std::int32_t connectTimeNow() const { return connectTime; }
  bool dtmfEnabled() const { return dtmfEnable; }
  int netCardStateNow() const { return netCardState; }
  int simCardStateNow() const { return simCardState; }
  const std::vector<std::string>& urgentCallNumbers() const { return urgentCallNumberList; }
  const std::string& callType() const { return pCallType; }
  bool windowLocked() const { return m_windowLocked; }
  bool callTimerRunning() const { return statusReferTime != platform::kNoTimer; }
  bool animating() const { return m_animation != platform::kNoTimer; }
  bool ringing() const { return incommingCallSound != nullptr; }
  // "hours:minutes:seconds" of seconds, two digits each (hours may take more).
  static std::string durationText(std::int64_t seconds);

 private:
  // ---- the answers and notices (callControl_results.cpp)
  void procAtResponse(const _BK_AT_RES_T& res);
  void dialAnswer(std::uint8_t result);
  void answerAnswer(std::uint8_t result);
  void hangUpAnswer(std::uint8_t result);
  void hangUpFailed(std::uint8_t result);
  void ringType(const _BK_AT_RES_T& res);
  void incomingCall(const _BK_AT_RES_T& res);
  void farEndAnswered();
  void voiceConnected();
  void voiceNoCarrier();
  void hangUpNotice(std::uint8_t result);
  void ringStopped();
  void emergencyNumbers(const _BK_AT_RES_T& res);
  void ProcIncomingCall(const std::string& number);

  // ---- state and page resets
  void dial(const char* statusPrefix);
  bool isUrgentCallNumber(const std::string& number) const;
  // Sets callState; a return to 0 also unlocks the window, stops the call timer, the voice
  // audio and the tones.
  void setCallState(int state);
  void becomeConnected(int recordType);
  void endedIdle();
  void setReadyState();
  void setConnectState();
  void lockWindow();
  void unlockWindow();
  void On_NetcardState_ChangeTo_Ready();
  void On_NetcardState_ChangeTo_Offline();
  // Builds the record of the call ending in the present state (a missed call when missed) and
  // hands it to the records page.
  void addRecordOfEndedCall(bool missed = false);
  std::int32_t nowSeconds() const;

  // ---- ring, animation and call timer
  void playRing();
  void stopRing();
  std::optional<std::string> ringFile() const;
  void alterCallState(const std::string& prefix);
  void StartCallTimeCount();
  void EndCallTimeCount();
  void getCallTime();
  void clearTime();
  void showState(const char* key);
  void alert(const std::string& title, const char* textKey);

  Context m_context;
  CallPageView& m_view;
  CallDatacard& m_datacard;
  VoiceLibrary& m_voice;
  CallPeers& m_peers;
  platform::RunLoop& m_loop;

  int callState = 0;
  int callRecordType = 0;
  std::int32_t connectTime = 0;
  std::optional<platform::PlistValue> currentRecord;
  bool dtmfEnable = false;
  int netCardState = 1;
  int simCardState = 1;
  int Net2GFlag = 0;
  std::vector<std::string> urgentCallNumberList;
  std::string pCallType;
  std::unique_ptr<platform::Sound> incommingCallSound;
  platform::TimerId statusReferTime = platform::kNoTimer;
  platform::TimerId m_clearTime = platform::kNoTimer;
  platform::TimerId m_animation = platform::kNoTimer;
  platform::TimerGroup m_timers{m_loop};
  std::string m_animationPrefix;
  std::size_t m_animationStep = 0;
  bool m_incomingCallSoundEnable = true;
  bool m_windowLocked = false;

  ModuleSlot m_registration{moduleRegistry().callForm, this};
};
