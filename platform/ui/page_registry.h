// The page registry behind the global controller pointers: each page controller stores itself
// here from its constructor, under the name of its global. A null slot is an absent module and
// is never called.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "platform/ui/page_ports.h"
#include "platform/ui/window_services.h"

struct PageRegistry {
  MainWindowServices* MainForm = nullptr;
  SettingsWindowPort* configForm = nullptr;
  DialPagePort* dialForm = nullptr;
  UssdPagePort* USSDForm = nullptr;
  SmsPagePort* MSG_box = nullptr;
  PhonebookPagePort* PB_MainForm = nullptr;
  StkPagePort* stkForm = nullptr;
  CallPagePort* callForm = nullptr;
  RecordPagePort* recordForm = nullptr;
  WlanPagePort* wlanSingleton = nullptr;  // +[wlanSettingControl singleton]

  // The main window's presence test; false for every key while there is no main window.
  bool hasModuleWith(const std::string& key) const {
    return MainForm != nullptr && MainForm->hasModuleWith(key);
  }
};

// The process's one registry.
PageRegistry& pageRegistry();
