// The entry points through which the AT engine reaches modules of higher subsystems. Each page
// implements its port and registers itself in atModulePorts() from its constructor (beside its
// own global pointer such as MSG_box); a slot left null is an absent module and is never called.
//
// Threads: all calls on the main thread. The record passed is valid only during the call.
#pragma once

#include <string>

#include "atengine/at_records.h"

class DatacardHooks;

// Every module that queues commands through the datacard manager receives their answers here;
// the step byte it leaves in res->Result is honoured by the manager.
class AtResultHandler {
 public:
  virtual ~AtResultHandler() = default;
  virtual void PostProcAtRes(_BK_AT_RES_T* res) = 0;
};

// Target 1: smsControl.
class SmsResponsePort {
 public:
  virtual ~SmsResponsePort() = default;
  virtual void ProcATResponse(_BK_AT_RES_T* res) = 0;
};

// Target 2: pbControl.
class PhonebookResponsePort {
 public:
  virtual ~PhonebookResponsePort() = default;
  virtual void ProcATPBResponse(_BK_AT_RES_T* res) = 0;
};

// Target 3: mainWindowControl, which also answers the presence test by module key ("sms",
// "phonebook", "call", "ussd", "ussdTel", "stk", "WLAN", ...).
class MainWindowResponsePort {
 public:
  virtual ~MainWindowResponsePort() = default;
  virtual void ProcAtRes(_BK_AT_RES_T* res) = 0;
  virtual bool hasModuleWith(const std::string& key) const = 0;
};

// Target 8: stkControl.
class StkResponsePort {
 public:
  virtual ~StkResponsePort() = default;
  virtual void ProcATSTKResponse(_BK_AT_RES_T* res) = 0;
};

// Target 12: USSDControl.
class UssdResponsePort {
 public:
  virtual ~UssdResponsePort() = default;
  virtual void ProcATUSSDResponse(_BK_AT_RES_T* res) = 0;
};

// Target 255: the datacard manager.
class DatacardResponsePort {
 public:
  virtual ~DatacardResponsePort() = default;
  virtual void ProcBkAtRes(_BK_AT_RES_T* res) = 0;
};

// The AT back end (mainControl) as modules and the datacard manager reach it: the single entry
// of command records, and the raw line writer used by network selection and voice calls.
// Thread-safe.
class AtBackEnd {
 public:
  virtual ~AtBackEnd() = default;
  // 0 when accepted, -1 when refused (see mainControl::SendToBack).
  virtual int SendToBack(const _BK_AT_CMD_T* cmd) = 0;
  // Writes one NUL-terminated line to the AT port: 0, or -1 when it could not be written.
  virtual int SendAtCmd(const char* line) = 0;
};

// What the back end asks of the main window when the modem goes away.
class MainWindowSessionPort {
 public:
  virtual ~MainWindowSessionPort() = default;
  virtual void On_NetcardState_ChangeTo_SimcardOrDatacard_Undetected(int status) = 0;
};

// What the back end asks of the settings window when the modem goes away.
class SettingsSessionPort {
 public:
  virtual ~SettingsSessionPort() = default;
  virtual void EndAllWindows() = 0;
};

// The voice-call controller's status receiver and its connected-call flag (quit checks).
class CallSessionPort {
 public:
  virtual ~CallSessionPort() = default;
  virtual void CM_OnReceiveNetCardStatusChange(int status) = 0;
  virtual int getCallConnectFlag() const = 0;
};

// The router settings controller's status receiver.
class RouterSessionPort {
 public:
  virtual ~RouterSessionPort() = default;
  virtual void WLAN_OnReceiveNetCardStatusChange(int status) = 0;
};

// The dial-up controller's connection flag (quit checks): 1 while a data connection is up.
class DialStatePort {
 public:
  virtual ~DialStatePort() = default;
  virtual int connectFlog() const = 0;
};

// The objects the back end registers with the datacard manager after a handshake, each taken
// from its module's global; null when the module is absent.
struct ManagerModuleObjects {
  AtResultHandler* mainWindow = nullptr;  // MainForm, module 3
  AtResultHandler* ussd = nullptr;        // USSDForm
  AtResultHandler* settings = nullptr;    // configForm, module 4
  AtResultHandler* sms = nullptr;         // MSG_box, module 1
  AtResultHandler* phonebook = nullptr;   // PB_MainForm, module 2
  AtResultHandler* call = nullptr;        // callForm, module 7
  AtResultHandler* stk = nullptr;         // stkForm, module 8
  AtResultHandler* router = nullptr;      // the router settings controller, module 13
};

struct AtModulePorts {
  SmsResponsePort* sms = nullptr;                // target 1
  PhonebookResponsePort* phonebook = nullptr;    // target 2
  MainWindowResponsePort* mainWindow = nullptr;  // target 3
  AtResultHandler* settings = nullptr;           // target 4, configControl
  AtResultHandler* call = nullptr;               // target 7, callControl
  StkResponsePort* stk = nullptr;                // target 8
  UssdResponsePort* ussd = nullptr;              // target 12
  DatacardResponsePort* datacard = nullptr;      // target 255

  DatacardHooks* datacardHooks = nullptr;  // the datacard manager's engine hooks
  AtBackEnd* backEnd = nullptr;            // mainControl, set by its constructor
  ManagerModuleObjects modules;

  MainWindowSessionPort* mainWindowSession = nullptr;
  SettingsSessionPort* settingsSession = nullptr;
  CallSessionPort* callSession = nullptr;
  RouterSessionPort* routerSession = nullptr;
  DialStatePort* dialState = nullptr;
};

// 1 while a manual network search runs (set by the settings window's network selection).
extern int gManualSelectFlag;

// The process's one set of ports.
AtModulePorts& atModulePorts();
