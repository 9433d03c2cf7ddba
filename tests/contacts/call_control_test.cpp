// The call page's controller: every state against every answer and notice (state reached, record
// written, window lock, call timer), the refusals and the dial check, the ring, the animation
// and the timers on the manual run loop.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/ui/text_lookup.h"
#include "tests/contacts/call_fixture.h"

namespace {

using Event = std::function<void(CallControlTest&)>;

struct Transition {
  const char* name;
  int from;
  Event event;
  int to;
  const char* recordKind;  // "no record" when none is written
};

Event answer(std::uint16_t id, std::uint8_t result = kResultOk) {
  return [=](CallControlTest& t) { t.deliver(id, result); };
}
Event status(int code) {
  return [=](CallControlTest& t) { t.control.CM_OnReceiveNetCardStatusChange(code); };
}
Event clip() {
  return [](CallControlTest& t) { t.deliverClip("+15550002"); };
}

void PrintTo(const Transition& transition, std::ostream* out) { *out << transition.name; }

class CallStateTable : public CallControlTest, public ::testing::WithParamInterface<Transition> {};

const Transition kTransitions[] = {
    {"DiallingHungUpByEndButton", 1, answer(kCmdChup), 0, "dialedCall"},
    {"DiallingHangUpRefused", 1, answer(kCmdChup, kResultError), 0, "no record"},
    {"DiallingHangUpTimedOut", 1, answer(kCmdChup, kResultTimeout), 0, "no record"},
    {"DiallingFarEndAnswers", 1, answer(kCmdAnswer), 2, "no record"},
    {"DiallingVoiceConnects", 1, answer(kCmdVoiceConnect), 2, "no record"},
    {"DiallingNoCarrier", 1, answer(kCmdVoiceNoCarrier), 0, "dialedCall"},
    {"DiallingHangUpNotice", 1, answer(kCmdHangup), 0, "dialedCall"},
    {"DiallingRingStops", 1, answer(kCmdStopring), 0, "no record"},
    {"DiallingModemOffline", 1, status(1), 0, "no record"},
    {"DiallingSecondClipIgnored", 1, clip(), 1, "no record"},
    {"ConnectedHungUp", 2, answer(kCmdChup), 0, "dialedCall"},
    {"ConnectedHangUpRefused", 2, answer(kCmdChup, kResultError), 0, "no record"},
    {"ConnectedNoCarrier", 2, answer(kCmdVoiceNoCarrier), 0, "dialedCall"},
    {"ConnectedHangUpNotice", 2, answer(kCmdHangup), 0, "dialedCall"},
    {"ConnectedRingStops", 2, answer(kCmdStopring), 0, "no record"},
    {"ConnectedVoiceConnects", 2, answer(kCmdVoiceConnect), 2, "no record"},
    {"ConnectedModemOffline", 2, status(1), 0, "no record"},
    {"ConnectedSecondClipIgnored", 2, clip(), 2, "no record"},
    {"RingingAnswered", 3, answer(kCmdA, kResultConnect), 2, "no record"},
    {"RingingAnswerAccepted", 3, answer(kCmdA), 3, "no record"},
    {"RingingAnswerFails", 3, answer(kCmdA, kResultError), 0, "no record"},
    {"RingingAnswerNoCarrier", 3, answer(kCmdA, kResultNoCarrier), 0, "no record"},
    {"RingingAnswerTimedOut", 3, answer(kCmdA, kResultTimeout), 0, "no record"},
    {"RingingVoiceConnects", 3, answer(kCmdVoiceConnect), 2, "no record"},
    {"RingingRejected", 3, answer(kCmdChup), 0, "recivedCall"},
    {"RingingNoCarrier", 3, answer(kCmdVoiceNoCarrier), 0, "recivedCall"},
    {"RingingStops", 3, answer(kCmdStopring), 0, "missedCall"},
    {"RingingHangUpNoticeKeepsRinging", 3, answer(kCmdHangup), 3, "no record"},
    {"RingingRepeats", 3, clip(), 3, "no record"},
    {"RingingModemOffline", 3, status(1), 0, "no record"},
    {"IdleCallComesIn", 0, clip(), 3, "no record"},
    {"IdleStrayNoCarrier", 0, answer(kCmdVoiceNoCarrier), 0, "no record"},
    {"IdleStrayHangUp", 0, answer(kCmdHangup), 0, "no record"},
    {"IdleStrayRingStop", 0, answer(kCmdStopring), 0, "no record"},
    {"IdleStrayHangUpAnswer", 0, answer(kCmdChup), 0, "no record"},
};

TEST_P(CallStateTable, ReachesItsStateWithItsRecord) {
  const Transition& transition = GetParam();
  online();
  toState(transition.from);
  GetParam().event(*this);
  EXPECT_EQ(control.getCallState(), transition.to);
  EXPECT_EQ(recordKind(), transition.recordKind);
  EXPECT_LE(peers.records.size(), 1u);
  // Only dialling holds the main window locked.
  EXPECT_EQ(view.locked(), transition.to == 1);
  EXPECT_EQ(control.windowLocked(), transition.to == 1);
  EXPECT_EQ(control.callTimerRunning(), transition.to == 2);
  if (transition.to == 0) {
    EXPECT_FALSE(control.dtmfEnabled());
    EXPECT_EQ(voice.getCallConnectFlag(), 0) << "the voice audio still runs";
    EXPECT_TRUE(view.callEnabled);
    EXPECT_FALSE(view.endEnabled);
  }
}

INSTANTIATE_TEST_SUITE_P(Events, CallStateTable, ::testing::ValuesIn(kTransitions),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CallControlTest, StatusTwoSetsUpCallsReadsTheLevelsAndBindsTheVoiceLibrary) {
  control.awakeFromNib();
  control.CM_OnReceiveNetCardStatusChange(2);
  EXPECT_EQ(datacard.queued, (std::vector<std::string>{"init"}));
  ASSERT_EQ(backEnd.sent.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const _BK_AT_CMD_T& cmd = backEnd.sent[i];
    EXPECT_EQ(cmd.CmdID, i == 0 ? kCmdClvl : kCmdCmvl);
    EXPECT_EQ(cmd.CmdType, kCmdTypeRead);
    EXPECT_EQ(cmd.ParaLen, 0);
    EXPECT_EQ(cmd.TargetModuleID, kModuleBackEnd);
    EXPECT_EQ(cmd.SourceModuleID, kModuleCall);
  }
  EXPECT_EQ(voice.calls, (std::vector<std::string>{"bind"}));
  EXPECT_EQ(control.netCardStateNow(), 0);
  EXPECT_EQ(control.simCardStateNow(), 1);
  control.CM_OnReceiveNetCardStatusChange(12);
  EXPECT_EQ(control.simCardStateNow(), 0);
  control.CM_OnReceiveNetCardStatusChange(4);
  EXPECT_EQ(control.simCardStateNow(), 1);
  control.CM_OnReceiveNetCardStatusChange(1);
  EXPECT_EQ(voice.calls.back(), "release");
  EXPECT_EQ(control.netCardStateNow(), 1);
}

TEST_F(CallControlTest, EmergencyNumbersUpToTheFirstEmptyEntry) {
  control.CM_OnReceiveNetCardStatusChange(2);
  deliverEcc({"112", "911", "", "999"});
  EXPECT_EQ(control.urgentCallNumbers(), (std::vector<std::string>{"112", "911"}));
  deliverEcc({"112"});  // the next arrival reads them again
  EXPECT_EQ(control.urgentCallNumbers().size(), 2u);
}

struct Refusal {
  const char* name;
  bool online;
  bool simReady;
  bool dataOn2G;
  const char* number;
  const char* alert;  // "" when none
  std::vector<std::string> queued;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class CallRefusals : public CallControlTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CallRefusals, RefuseOrDial) {
  const Refusal& r = GetParam();
  control.awakeFromNib();
  if (r.online) {
    control.CM_OnReceiveNetCardStatusChange(2);
    deliverEcc({"112"});
  }
  if (r.simReady) control.CM_OnReceiveNetCardStatusChange(12);
  if (r.dataOn2G) {
    peers.dataConnection = 1;
    control.set2GNetFlag(1);
  }
  datacard.queued.clear();
  // "#15": the common notice of a data connection being up.
  const std::string alert = std::string(r.alert) == "#15" ? platform::ui::locEntry(15).toStdString()
                            : *r.alert                    ? text(r.alert)
                                                          : std::string();
  if (!alert.empty()) alerts.expectAlert(0, alert);
  dialNumber(r.number);
  EXPECT_EQ(datacard.queued, r.queued);
  EXPECT_EQ(control.getCallState(), r.queued.empty() ? 0 : 1);
  EXPECT_EQ(view.locked(), !r.queued.empty());
}

const Refusal kRefusals[] = {
    {"Offline", false, false, false, "123", "Please wait for NetCard get online!", {}},
    {"OfflineEvenForEmergency",
     false,
     false,
     false,
     "112",
     "Please wait for NetCard get online!",
     {}},
    {"SimNotReady", true, false, false, "123", "Please wait for SIM Card get online!", {}},
    {"EmergencyWithoutSim", true, false, false, "112", "", {"ZDET", "ATD112"}},
    {"Ready", true, true, false, "+15550001", "", {"ZDET", "ATD+15550001"}},
    {"DataConnectionOn2G", true, true, true, "123", "#15", {}},
    {"LongestNumber",
     true,
     true,
     false,
     "12345678901234567890123456789012",
     "",
     {"ZDET", "ATD12345678901234567890123456789012"}},
    {"NumberTooLong", true, true, false, "123456789012345678901234567890123", "call failed", {}},
    {"NumberWithLetters", true, true, false, "12A4", "call failed", {}},
    {"NumberWithSeparator", true, true, false, "12;H", "call failed", {}},
};

INSTANTIATE_TEST_SUITE_P(Calls, CallRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CallControlTest, DataConnectionOn2GWarnsAndEmptiesTheFieldInAnyState) {
  online();
  toState(3);
  peers.dataConnection = 1;
  control.set2GNetFlag(1);
  alerts.expectAlert(0);
  control.callStart();
  EXPECT_EQ(view.number, "");
  EXPECT_EQ(control.getCallState(), 3);
  EXPECT_EQ(alerts.alerts().back().title, text("Warning!"));
}

TEST_F(CallControlTest, EmptyNumberOpensTheRecordsAndSendsNothing) {
  online();
  dialNumber("");
  EXPECT_EQ(view.tabs, (std::vector<std::string>{"Record"}));
  EXPECT_EQ(peers.log, (std::vector<std::string>{"refill records"}));
  EXPECT_TRUE(datacard.queued.empty());
}

TEST_F(CallControlTest, FailedDialAnswerUnlocksAndShowsCallFailed) {
  online();
  dialNumber("123");
  ASSERT_TRUE(view.locked());
  alerts.expectAlert(0, text("call failed"));
  deliver(kCmdD, kResultBusy);
  EXPECT_EQ(control.getCallState(), 0);
  EXPECT_FALSE(view.locked());
  EXPECT_TRUE(peers.records.empty());
  EXPECT_EQ(voice.calls, (std::vector<std::string>{"dial", "stop"}));
}

TEST_F(CallControlTest, EndButtonWhileDiallingWaitsForTheHangUpAnswer) {
  online();
  toState(1);
  control.callEnd();
  EXPECT_EQ(datacard.queued.back(), "CHUP");
  EXPECT_EQ(control.getCallState(), 1);
  deliver(kCmdChup);
  EXPECT_EQ(recordKind(), "dialedCall");
  EXPECT_EQ(recordText("calltime"), "00:00:00");
  EXPECT_EQ(recordText("mobilephone"), "123");
}

TEST_F(CallControlTest, RejectSendsHOnlyForASyncCall) {
  for (const char* type : {"SYNC", "VOICE", "SYNCX"}) {
    SCOPED_TRACE(type);
    online();
    deliverCring(type);
    deliverClip("+15550001");
    control.callEnd();
    EXPECT_EQ(datacard.queued.back(), std::string(type) == "SYNC" ? "ATH" : "CHUP");
    EXPECT_EQ(view.status, "Status:Idle");
    deliver(kCmdStopring);
  }
}

TEST_F(CallControlTest, ConnectedCallOfOneHourTwoMinutesFiveSeconds) {
  online();
  toState(2);
  peers.seconds += 3725;
  control.callEnd();
  EXPECT_EQ(voice.calls.back(), "stop");
  deliver(kCmdChup);
  EXPECT_EQ(recordText("calltime"), "01:02:05");
  EXPECT_EQ(recordKind(), "dialedCall");
  EXPECT_EQ(peers.log.back(), "netWorkEnable");
  EXPECT_EQ(control.connectTimeNow(), 0);
}

TEST_F(CallControlTest, DurationText) {
  EXPECT_EQ(callControl::durationText(0), "00:00:00");
  EXPECT_EQ(callControl::durationText(59), "00:00:59");
  EXPECT_EQ(callControl::durationText(3725), "01:02:05");
  EXPECT_EQ(callControl::durationText(360000), "100:00:00");
  EXPECT_EQ(callControl::durationText(-5), "00:00:00");
}

// A far end that answers with the voice path only is a dialled call, timed from then.
TEST_F(CallControlTest, VoiceConnectWhileDiallingIsADialledCall) {
  online();
  toState(1);
  peers.seconds += 10;
  deliver(kCmdVoiceConnect);
  EXPECT_FALSE(view.locked());
  EXPECT_EQ(control.callRecordTypeNow(), 3);
  peers.seconds += 61;
  deliver(kCmdVoiceNoCarrier);
  EXPECT_EQ(recordKind(), "dialedCall");
  EXPECT_EQ(recordText("calltime"), "00:01:01");
}

TEST_F(CallControlTest, VoiceConnectAfterAnswerKeepsHowAndWhenItConnected) {
  online();
  toState(2);
  const std::int32_t connected = control.connectTimeNow();
  peers.seconds += 5;
  deliver(kCmdVoiceConnect);
  EXPECT_EQ(control.connectTimeNow(), connected);
  EXPECT_EQ(control.callRecordTypeNow(), 3);
  online();
  toState(3);
  deliver(kCmdA, kResultConnect);
  deliver(kCmdVoiceConnect);
  EXPECT_EQ(control.callRecordTypeNow(), 2);
  deliver(kCmdHangup);
  EXPECT_EQ(recordKind(), "recivedCall");
}

TEST_F(CallControlTest, AnsweringARingingCall) {
  online();
  toState(3);
  EXPECT_EQ(view.number, "+15550001");
  EXPECT_EQ(view.state, text("Incomming call"));
  EXPECT_EQ(view.tabs, std::vector<std::string>{});
  EXPECT_EQ(peers.log, (std::vector<std::string>{"Calls tab", "end sms panel"}));
  EXPECT_TRUE(view.callEnabled);
  EXPECT_TRUE(view.endEnabled);
  EXPECT_FALSE(view.numberEnabled);
  control.callStart();
  EXPECT_EQ(datacard.queued.back(), "ATA");
  EXPECT_TRUE(control.dtmfEnabled());
  deliver(kCmdA);
  deliver(kCmdVoiceConnect);
  EXPECT_EQ(view.status, "Status:In use");
  EXPECT_EQ(voice.getCallConnectFlag(), 1);
  control.callEnd();
  deliver(kCmdChup);
  EXPECT_EQ(recordKind(), "recivedCall");
  EXPECT_EQ(recordText("mobilephone"), "+15550001");
}

// The hang-up notice empties the field while the call still rings; the missed call keeps the
// number that rang.
TEST_F(CallControlTest, MissedCallKeepsTheCallersNumber) {
  online();
  toState(3);
  deliver(kCmdHangup);
  EXPECT_EQ(view.number, "");
  deliver(kCmdStopring);
  EXPECT_EQ(recordKind(), "missedCall");
  EXPECT_EQ(recordText("mobilephone"), "+15550001");
  EXPECT_EQ(recordText("calltime"), "00:00:00");
}

TEST_F(CallControlTest, CallTimerCountsAndIsClearedHalfASecondAfterTheEnd) {
  online();
  toState(2);
  EXPECT_EQ(view.callTime, "Time:00:00:00");
  peers.seconds += 65;
  loop.advance(100);
  EXPECT_EQ(view.callTime, "Time:00:01:05");
  deliver(kCmdVoiceNoCarrier);
  loop.advance(400);
  EXPECT_EQ(view.callTime, "Time:00:01:05");
  loop.advance(100);
  EXPECT_EQ(view.callTime, "");
}

TEST_F(CallControlTest, StatusAnimatesWhileDiallingOnly) {
  online();
  toState(1);
  const std::vector<std::string> expected = {"Status:call *",         "Status:call * *",
                                             "Status:call * * *",     "Status:call * * * *",
                                             "Status:call * * * * *", "Status:call *"};
  for (const std::string& text : expected) {
    loop.advance(1000);
    EXPECT_EQ(view.status, text);
  }
  deliver(kCmdAnswer);
  loop.advance(1000);
  EXPECT_EQ(view.status, "Status:In use");
  EXPECT_FALSE(control.animating());
}

TEST_F(CallControlTest, GoingMidCallLeavesNoTimerBehind) {
  online();
  toState(2);  // the call timer runs; the dialling animation stops at its next step
  ASSERT_TRUE(control.callTimerRunning() && control.animating());
  deliver(kCmdVoiceNoCarrier);  // the call time is cleared half a second later
  ASSERT_GT(loop.timerCount(), 0u);
  const std::string shown = view.callTime;
  controller.reset();
  EXPECT_EQ(loop.timerCount(), 0u);
  loop.advance(2000);
  EXPECT_EQ(view.callTime, shown);
}

TEST_F(CallControlTest, RingPlaysTheChosenSoundOnceAndAgainWhenItEnded) {
  const std::string ring = dir.file("ring.wav");
  ASSERT_TRUE(platform::savePlistFile(
                  userConfig, platform::PlistValue::dict(
                                  {{"callSoundFileName", platform::PlistValue::string(ring)}}))
                  .isOk());
  sound.existing.insert(ring);
  online();
  toState(3);
  EXPECT_EQ(sound.plays(), 1);
  deliverClip("+15550001");
  EXPECT_EQ(sound.plays(), 1) << "still playing";
  sound.finished.insert(ring);
  deliverClip("+15550001");
  EXPECT_EQ(sound.plays(), 2);
  sound.finished.clear();
  deliver(kCmdA, kResultConnect);
  EXPECT_FALSE(sound.playing());
  EXPECT_FALSE(control.ringing());
}

TEST_F(CallControlTest, RingFileFromEitherFileAndTheSwitchSilencesIt) {
  const std::string userRing = dir.file("user.wav");
  const std::string editionRing = dir.file("edition.wav");
  sound.existing = {userRing, editionRing};
  const auto store = [](const std::string& file, platform::PlistValue::Dict values) {
    ASSERT_TRUE(
        platform::savePlistFile(file, platform::PlistValue::dict(std::move(values))).isOk());
  };
  store(settings, {{"callSoundFileName", platform::PlistValue::string(editionRing)}});
  online();
  toState(3);
  EXPECT_EQ(sound.events.back(), "play " + editionRing);
  deliver(kCmdStopring);

  store(userConfig, {{"callSoundFileName", platform::PlistValue::string(userRing)}});
  toState(3);
  EXPECT_EQ(sound.events.back(), "play " + userRing);
  deliver(kCmdStopring);

  store(userConfig, {{"callSoundFileName", platform::PlistValue::string(userRing)},
                     {"IncomingCallMute", platform::PlistValue::string("NO")}});
  const int plays = sound.plays();
  toState(3);
  deliver(kCmdStopring);
  store(userConfig, {{"callSoundFileName", platform::PlistValue::string(userRing)}});
  control.setIncomingCallSoundEnable(false);
  toState(3);
  EXPECT_EQ(sound.plays(), plays);
}

TEST_F(CallControlTest, NumbersFromOtherPagesPassTheFieldsFilter) {
  online();
  control.callWithPhoneNumber("+49 (170) 123-45 ext");
  EXPECT_EQ(view.number, "+4917012345");
  EXPECT_EQ(view.tabs.back(), "Calls");
  control.showNumber(std::string(40, '7'), "Call");
  EXPECT_EQ(view.number, std::string(32, '7'));
  EXPECT_EQ(view.tabs.back(), "Call");
  toState(3);
  control.callWithPhoneNumber("999");
  EXPECT_EQ(view.number, "+15550001") << "a call in progress keeps its number";
}

TEST_F(CallControlTest, FieldFilterRewritesOnlyWhenSomethingWasDropped) {
  view.number = "12ab#*PW+x";
  control.controlTextDidChange();
  EXPECT_EQ(view.number, "12#*PW+");
  view.number = std::string(33, '1');
  control.controlTextDidChange();
  EXPECT_EQ(view.number, std::string(32, '1'));
}

TEST_F(CallControlTest, SaveNumberAndMessageFromTheCallPage) {
  view.number = "+15550009";
  control.saveNumber();
  control.smsFromCall();
  EXPECT_EQ(view.tabs, (std::vector<std::string>{"PhoneBook", "SMS"}));
  EXPECT_EQ(peers.log,
            (std::vector<std::string>{"new contact +15550009", "new message +15550009"}));
}

TEST_F(CallControlTest, StatusOneWhileDiallingUnlocksAndStopsEverything) {
  online();
  toState(2);
  control.CM_OnReceiveNetCardStatusChange(1);
  EXPECT_EQ(control.simCardStateNow(), 1);
  EXPECT_FALSE(control.callTimerRunning());
  EXPECT_EQ(voice.calls.back(), "release");
}

}  // namespace
