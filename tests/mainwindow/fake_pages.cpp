#include "tests/mainwindow/fake_pages.h"

#include "platform/ui/page_registry.h"

FakePages::FakePages() {
  PageRegistry& r = pageRegistry();
  r.dialForm = &dial;
  r.USSDForm = &ussd;
  r.configForm = &settings;
  r.MSG_box = &sms;
  r.PB_MainForm = &phonebook;
  r.stkForm = &stk;
  r.callForm = &call;
  r.recordForm = &records;
  r.wlanSingleton = &wlan;
}

FakePages::~FakePages() {
  PageRegistry& r = pageRegistry();
  MainWindowServices* main = r.MainForm;
  r = PageRegistry();
  r.MainForm = main;
}
