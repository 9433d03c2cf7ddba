#include "contacts/callControl.h"

#include <QString>
#include <array>
#include <cstdio>

#include "contacts/call_datacard.h"
#include "contacts/call_number.h"
#include "contacts/call_page_view.h"
#include "contacts/call_peers.h"
#include "contacts/voice_library.h"
#include "platform/alert_presenter.h"
#include "platform/localized_text.h"
#include "platform/log.h"
#include "platform/plist_file.h"
#include "platform/ui/text_lookup.h"

std::string calnum;

namespace {

// The dots of the status animation, one step a second.
constexpr std::array<const char*, 5> kAnimationDots = {" *", " * *", " * * *", " * * * *",
                                                       " * * * * *"};

std::string localised(const char* key) { return platform::localized(key); }

}  // namespace

callControl::callControl(const Context& context)
    : m_context(context),
      m_view(*context.view),
      m_datacard(*context.datacard),
      m_voice(*context.voice),
      m_peers(*context.peers),
      m_loop(*context.loop) {}

callControl::~callControl() = default;

void callControl::awakeFromNib() {
  connectTime = 0;
  callState = 0;
  setReadyState();
}

std::string callControl::durationText(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
  return text;
}

std::int32_t callControl::nowSeconds() const {
  return static_cast<std::int32_t>(m_peers.now().microsSince2001 / 1'000'000);
}

void callControl::showState(const char* key) {
  // The blank that clears the label has no entry of its own.
  m_view.showState(key[0] == ' ' && key[1] == '\0' ? std::string(" ") : localised(key));
}

void callControl::alert(const std::string& title, const char* textKey) {
  (void)platform::AlertPresenter::current().run(title, localised(textKey), {"OK"});
}

// ---- actions

void callControl::callStart() {
  if (m_peers.connectFlog() == 1 && Net2GFlag == 1) {
    (void)platform::AlertPresenter::current().run(
        localised("Warning!"), platform::ui::locEntry(15).toStdString(), {localised("OK")});
    m_view.setNumberText("");
    return;
  }
  if (callState == 0) {
    const std::string number = m_view.numberText();
    calnum = number;
    dtmfEnable = false;
    if (number.empty()) {
      m_view.selectTab("Record");
      m_peers.refillCallRecords();
      return;
    }
    const std::string title = platform::ui::locEntry(14).toStdString();
    if (netCardState != 0) {
      alert(title, "Please wait for NetCard get online!");
      return;
    }
    if (isUrgentCallNumber(number)) {
      dial("Status:urgent call");
      return;
    }
    if (simCardState != 0) {
      alert(title, "Please wait for SIM Card get online!");
      setReadyState();
      return;
    }
    dial("Status:call");
    return;
  }
  if (callState == 3) {
    dtmfEnable = true;
    m_datacard.addATAWithModuleId(kModuleCall);
    alterCallState("Status:connect");
    m_view.setEndButtonEnabled(true);
    m_view.setCallButtonEnabled(false);
    m_view.setNumberEnabled(false);
  }
}

// A number the D record cannot carry whole, or with characters no dial string holds, would
// dial another number: it is refused before anything is sent.
void callControl::dial(const char* statusPrefix) {
  const std::string number = m_view.numberText();
  if (!isDialableCallNumber(number)) {
    alert(platform::ui::locEntry(14).toStdString(), "call failed");
    return;
  }
  setCallState(1);
  m_datacard.addZDETWithModuleId(kModuleCall);
  m_datacard.addATDWithModuleId_withDialNum_withCmdType(kModuleCall, number, kCmdTypeExecute);
  alterCallState(statusPrefix);
  // The field and the call button go off before the window's lock, so that its unlock at the
  // far end's answer does not give them back during the call; the end button comes on after
  // it, so that the lock leaves it to the user.
  m_view.setCallButtonEnabled(false);
  m_view.setNumberEnabled(false);
  lockWindow();
  m_view.setEndButtonEnabled(true);
}

bool callControl::isUrgentCallNumber(const std::string& number) const {
  for (const std::string& urgent : urgentCallNumberList) {
    if (urgent == number) return true;
  }
  return false;
}

void callControl::callEnd() {
  m_view.setCallButtonEnabled(true);
  if (callState == 0) return;
  m_view.setNumberEnabled(true);
  if (callState == 1) {
    m_datacard.addCHUPWithModuleId(kModuleCall);
  } else if (callState == 2) {
    m_voice.stopCall();
    currentRecord.reset();
    m_datacard.addCHUPWithModuleId(kModuleCall);
  } else if (callState == 3) {
    currentRecord.reset();
    if (pCallType == "SYNC") {
      m_datacard.addATHWithModuleId(kModuleCall);
    } else {
      m_datacard.addCHUPWithModuleId(kModuleCall);
    }
    m_view.showStatus("Status:Idle");
    showState(" ");
  }
  m_view.setEndButtonEnabled(false);
}

void callControl::saveNumber() {
  m_view.selectTab("PhoneBook");
  m_peers.newContactWithNumber(m_view.numberText());
}

void callControl::smsFromCall() {
  m_view.selectTab("SMS");
  m_peers.newMessageTo(m_view.numberText());
}

void callControl::controlTextDidChange() {
  const std::string text = m_view.numberText();
  const std::string kept = filterCallNumber(text);
  if (kept != text) m_view.setNumberText(kept);
}

void callControl::showNumber(const std::string& number, const std::string& tabIdentifier) {
  if (callState == 0) m_view.setNumberText(filterCallNumber(number));
  m_view.selectTab(tabIdentifier);
}

int callControl::getCallConnectFlag() const { return m_voice.getCallConnectFlag(); }

// ---- state

void callControl::setCallState(int state) {
  callState = state;
  if (state != 0) return;
  unlockWindow();
  if (statusReferTime != platform::kNoTimer) EndCallTimeCount();
  if (m_voice.getCallConnectFlag() == 1) m_voice.stopCall();
  dtmfEnable = false;
}

// The far end answered (record type 3) or this side did (2): the call time counts from now.
void callControl::becomeConnected(int recordType) {
  callRecordType = recordType;
  connectTime = nowSeconds();
  StartCallTimeCount();
}

// The common end of a call that went back to idle: the page ready for the next one.
void callControl::endedIdle() {
  connectTime = 0;
  m_view.showStatus("Status:Idle");
  showState(" ");
  setCallState(0);
  setReadyState();
}

void callControl::setReadyState() {
  m_view.setNumberEnabled(true);
  m_view.setNumberText("");
  m_view.setCallButtonEnabled(true);
  m_view.setEndButtonEnabled(false);
  setVol();
}

void callControl::setConnectState() {
  m_view.setNumberEnabled(false);
  m_view.setCallButtonEnabled(false);
  m_view.setEndButtonEnabled(true);
}

void callControl::lockWindow() {
  if (m_windowLocked) return;
  m_view.savePanelStates();
  m_windowLocked = true;
}

void callControl::unlockWindow() {
  if (!m_windowLocked) return;
  m_view.restorePanelStates();
  m_windowLocked = false;
}

void callControl::CM_OnReceiveNetCardStatusChange(int status) {
  switch (status) {
    case 2:
      netCardState = 0;
      m_datacard.addCallInitATCmdWithModuleId(kModuleCall);
      On_NetcardState_ChangeTo_Ready();
      break;
    case 1:
      netCardState = 1;
      On_NetcardState_ChangeTo_Offline();
      break;
    case 4:
      simCardState = 1;
      break;
    case 11:
    case 12:
      simCardState = 0;
      break;
    default:
      break;
  }
}

void callControl::On_NetcardState_ChangeTo_Ready() {
  Net2GFlag = 0;
  m_view.setNumberEnabled(true);
  m_view.setCallButtonEnabled(true);
  m_view.setEndButtonEnabled(false);
  SendReadEarphoneVol();
  SendReadMicrophoneVolCom();
  if (!m_voice.bind()) platform::logLine("calls go on without voice audio");
}

void callControl::On_NetcardState_ChangeTo_Offline() {
  stopRing();
  setReadyState();
  showState(" ");
  EndCallTimeCount();
  connectTime = 0;
  setCallState(0);
  netCardState = 1;
  simCardState = 1;
  m_voice.release();
}

void callControl::addRecordOfEndedCall(bool missed) {
  platform::PlistValue::Dict record{{"mobilephone", platform::PlistValue::string(calnum)},
                                    {"date", platform::PlistValue::date(m_peers.now())}};
  const char* kind = "dialedCall";
  std::string duration = "00:00:00";
  if (missed) {
    kind = "missedCall";
  } else if (callState == 3) {
    kind = "recivedCall";
  } else if (callState == 2) {
    kind = callRecordType == 3 ? "dialedCall" : "recivedCall";
    duration = durationText(std::int64_t{nowSeconds()} - connectTime);
  }
  record.emplace("calltime", platform::PlistValue::string(duration));
  record.emplace(kind, platform::PlistValue::string(kind));
  if (callState == 2) {
    EndCallTimeCount();
    m_peers.netWorkEnable();
  }
  currentRecord = platform::PlistValue::dict(std::move(record));
  m_peers.addCallRecord(*currentRecord);
}

// ---- ring, status animation, call timer

std::optional<std::string> callControl::ringFile() const {
  for (const std::string& file : {m_context.userConfigFile, m_context.settingsFile}) {
    const platform::Result<platform::PlistValue> loaded = platform::loadPlistDictionary(file);
    if (!loaded.isOk()) continue;
    const platform::PlistValue& config = loaded.value();
    // The settings window's switch: "NO" is the ring switched off.
    if (const platform::PlistValue* on = config.find("IncomingCallMute");
        on && on->asString() && *on->asString() == "NO") {
      return std::nullopt;
    }
    if (const platform::PlistValue* path = config.find("callSoundFileName");
        path && path->asString() && !path->asString()->empty()) {
      return *path->asString();
    }
  }
  return std::nullopt;
}

void callControl::playRing() {
  if (!m_incomingCallSoundEnable) return;
  const std::optional<std::string> file = ringFile();
  if (!file) return;
  incommingCallSound = m_context.sound->load(*file);
  if (incommingCallSound == nullptr) {
    platform::logLine("ring: cannot play %s", file->c_str());
    return;
  }
  platform::logLine("ring: %s", file->c_str());
  incommingCallSound->play();
}

void callControl::stopRing() {
  if (incommingCallSound) incommingCallSound->stop();
  incommingCallSound.reset();
}

void callControl::alterCallState(const std::string& prefix) {
  m_timers.cancel(m_animation);
  m_animationPrefix = prefix;
  m_animationStep = 0;
  m_animation = m_timers.start(kAnimationMs, true, [this] {
    if (callState != 1 && callState != 3) {
      m_timers.cancel(m_animation);
      return;
    }
    m_view.showStatus(m_animationPrefix + kAnimationDots[m_animationStep]);
    m_animationStep = (m_animationStep + 1) % kAnimationDots.size();
  });
}

void callControl::StartCallTimeCount() {
  m_timers.cancel(statusReferTime);
  m_timers.cancel(m_clearTime);
  statusReferTime = m_timers.start(kCallTimerMs, true, [this] { getCallTime(); });
  m_view.showCallTime("Time:00:00:00");
}

void callControl::EndCallTimeCount() {
  m_timers.cancel(statusReferTime);
  m_timers.cancel(m_clearTime);
  m_clearTime = m_timers.after(kClearTimeMs, [this] {
    m_clearTime = platform::kNoTimer;
    clearTime();
  });
}

void callControl::getCallTime() {
  m_view.showCallTime("Time:" + durationText(std::int64_t{nowSeconds()} - connectTime));
}

void callControl::clearTime() { m_view.showCallTime(""); }
