#include "mainwindow/PlaceholderPages.h"

#include "mainwindow/mainWindowControl.h"
#include "mainwindow/placeholder_page.h"
#include "platform/ui/page_registry.h"

PlaceholderPages::PlaceholderPages(mainWindowControl& window) {
  PageRegistry& pages = pageRegistry();
  pages.dialForm = add(window, "Internet", "STRING_INTERNET_LABEL");
  pages.USSDForm = add(window, "ussd", "STRING_USSD_LABEL");
  add(window, "ussdTel", "STRING_USSD_LABEL");
  pages.MSG_box = add(window, "SMS", "STRING_SMS_LABEL");
  pages.PB_MainForm = add(window, "PhoneBook", "STRING_PHONEBOOK_LABEL");
  pages.recordForm = add(window, "dialRecord", "STRING_DIALRECORD_LABEL");
  pages.configForm = add(window, "Setting", "STRING_SET_LABEL");
  pages.stkForm = add(window, "stk", "STK");
  pages.callForm = add(window, "Calls", "Call");
  add(window, "Call", "Call");
  pages.wlanSingleton = add(window, "WLAN", "WLAN");
  add(window, "WLAN_NET", "WLAN");
}

PlaceholderPages::~PlaceholderPages() {
  PageRegistry& pages = pageRegistry();
  MainWindowServices* main = pages.MainForm;
  pages = PageRegistry();
  pages.MainForm = main;
}

PlaceholderPage* PlaceholderPages::add(mainWindowControl& window, const char* tabIdentifier,
                                       const char* titleKey) {
  auto* page = new PlaceholderPage(QString::fromLatin1(titleKey));
  page->setObjectName(QString::fromLatin1(tabIdentifier));
  window.addModulePage(QString::fromLatin1(tabIdentifier), page);
  return page;
}
