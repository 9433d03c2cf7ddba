// The entry points through which the AT engine reaches modules of higher subsystems. Each page
// implements its port and registers itself in atModulePorts() from its constructor (beside its
// own global pointer such as MSG_box); a slot left null is an absent module and is never called.
//
// Threads: all calls on the main thread. The record passed is valid only during the call.
#pragma once

#include <string>

#include "atengine/at_records.h"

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

struct AtModulePorts {
  SmsResponsePort* sms = nullptr;                // target 1
  PhonebookResponsePort* phonebook = nullptr;    // target 2
  MainWindowResponsePort* mainWindow = nullptr;  // target 3
  AtResultHandler* settings = nullptr;           // target 4, configControl
  AtResultHandler* call = nullptr;               // target 7, callControl
  StkResponsePort* stk = nullptr;                // target 8
  UssdResponsePort* ussd = nullptr;              // target 12
  DatacardResponsePort* datacard = nullptr;      // target 255
};

// The process's one set of ports.
AtModulePorts& atModulePorts();
