#include "mainwindow/settings_window_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "mainwindow/settings_tab_view.h"
#include "mainwindow/settings_tag_matrix.h"
#include "platform/ui/radio_matrix.h"
#include "platform/ui/tab_host.h"

namespace {

constexpr int kListWidth = 180;

// A page's layout, made on first use.
QVBoxLayout* layoutOf(QWidget* page) {
  if (auto* layout = qobject_cast<QVBoxLayout*>(page->layout())) return layout;
  return new QVBoxLayout(page);
}

void add(QWidget* page, QWidget* widget) { layoutOf(page)->addWidget(widget); }

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

const QStringList& SettingsWindowView::combinedPageIdentifiers() {
  static const QStringList kPages{QStringLiteral("Security"), QStringLiteral("Network"),
                                  QStringLiteral("SMS"),      QStringLiteral("Alert"),
                                  QStringLiteral("Browser"),  QStringLiteral("System")};
  return kPages;
}

SettingsWindowView::SettingsWindowView(QWidget* parent)
    : QWidget(parent), Tab(new SettingsTabView(this)), m_listArea(new QWidget(this)) {
  setObjectName(QStringLiteral("mainWindow"));
  Tab->setObjectName(QStringLiteral("Tab"));
  m_listArea->setObjectName(QStringLiteral("settingsList"));
  m_listArea->setFixedWidth(kListWidth);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_listArea);
  layout->addWidget(Tab, 1);
  // The six combined pages stand first, in this order, so that they can be removed by position.
  buildSecurity();
  buildNetwork();
  buildCombined();
  buildSystem();
  buildAutoStart();
  buildMessageSettings();
  buildStatus();
  buildMyNumber();
  buildOtherPages();
}

QWidget* SettingsWindowView::page(const QString& identifier) {
  if (QWidget* existing = Tab->page(identifier)) return existing;
  auto* page = new QWidget;
  page->setObjectName(identifier);
  Tab->addTab(identifier, page);
  return page;
}

QLabel* SettingsWindowView::caption(QWidget* page, const char* key, const char* name) {
  auto* label = new QLabel(page);
  if (name != nullptr) label->setObjectName(QString::fromLatin1(name));
  m_captions.bind(label, QString::fromUtf8(key));
  add(page, label);
  return label;
}

QLabel* SettingsWindowView::value(QWidget* page, const char* name) {
  auto* label = named(new QLabel(page), name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

template <typename Button>
Button* SettingsWindowView::button(QWidget* page, const char* key, const char* name) {
  auto* control = named(new Button(page), name);
  m_captions.bind(control, QString::fromUtf8(key));
  add(page, control);
  return control;
}

void SettingsWindowView::buildSecurity() {
  QWidget* security = page(QStringLiteral("Security"));
  pinEnable = button<QCheckBox>(security, "PIN Enable", "pinEnable");
  revisePinBtn = button<QPushButton>(security, "Revise PIN", "revisePinBtn");
  layoutOf(security)->addStretch();
}

void SettingsWindowView::buildNetwork() {
  QWidget* network = page(QStringLiteral("Network"));
  caption(network, "Operator Selection", "networkSelectModeLable");
  networkSelectMode =
      named(new SettingsTagMatrix({QString(), QString()}, {}, network), "networkSelectMode");
  add(network, networkSelectMode);
  caption(network, "Preferred Mode", "networkClassLable");
  networkClass =
      named(new SettingsTagMatrix({QString(), QString(), QString(), QString()}, {}, network),
            "networkClass");
  add(network, networkClass);
  // The bands are the modem's; the network pane adds its cells.
  channel = named(new SettingsTagMatrix({}, {}, network), "channel");
  add(network, channel);
  searchProcessBar = named(new QProgressBar(network), "searchProcessBar");
  searchProcessBar->setRange(0, 0);
  add(network, searchProcessBar);
  applyBtn = button<QPushButton>(network, "Apply", "applyBtn");
  defaultSetBtn = button<QPushButton>(network, "--Factory Settings", "defaultSetBtn");
  layoutOf(network)->addStretch();
}

void SettingsWindowView::buildCombined() {
  QWidget* sms = page(QStringLiteral("SMS"));
  caption(sms, "Delivery Report:");
  deliverReport = named(new SettingsTagMatrix({QString(), QString()}, {}, sms), "deliverReport");
  add(sms, deliverReport);
  caption(sms, "Validity Period:");
  validityPeriod = named(new QComboBox(sms), "validityPeriod");
  add(sms, validityPeriod);
  layoutOf(sms)->addStretch();

  QWidget* alert = page(QStringLiteral("Alert"));
  caption(alert, "Connect:", "ConnectTextDiscription");
  button<QCheckBox>(alert, "Mute", "connectMute");
  button<QPushButton>(alert, "Browse", "connectBrowse");
  caption(alert, "Disonnect:", "DisconnectTextDiscription");
  button<QCheckBox>(alert, "Mute", "disconnectMute");
  button<QPushButton>(alert, "Browse", "disconnectBrowse");
  smsTextDiscription = caption(alert, "Incoming SMS:", "smsTextDiscription");
  smsSoundFileName = named(new QLineEdit(alert), "smsSoundFileName");
  add(alert, smsSoundFileName);
  incomingSMSMute = button<QCheckBox>(alert, "Mute", "incomingSMSMute");
  smsBrowse = button<QPushButton>(alert, "Browse", "smsBrowse");
  caption(alert, "Incoming Call:", "callTextDiscription");
  callSoundFileName = named(new QLineEdit(alert), "callSoundFileName");
  add(alert, callSoundFileName);
  button<QCheckBox>(alert, "Mute", "incomingCallMute");
  button<QPushButton>(alert, "Browse", "callBrowse");
  layoutOf(alert)->addStretch();

  layoutOf(page(QStringLiteral("Browser")))->addStretch();
}

void SettingsWindowView::buildSystem() {
  QWidget* system = page(QStringLiteral("System"));
  caption(system, "--Factory Settings", "factorySettings");
  caption(system, "-Select Language:", "ChangeLanguageTolabel");
  supportLanguages = named(new QComboBox(system), "supportLanguages");
  // The languages whose token lists the program ships, by their native names.
  supportLanguages->addItems({QStringLiteral("English"), QStringLiteral("Русский")});
  add(system, supportLanguages);
  caption(system, "-Auto:", "AutoLable");
  caption(system, "-Satrt with Operation System", "StartWithSystemLable");
  caption(system, "-Auto Start when device is available", "StartWhenDeviceIsPlugLable");
  AutoConnectLable = caption(system, "-Auto Connect", "AutoConnectLable");
  DisplayLable = caption(system, "-Display:", "DisplayLable");
  cdrunEnableBtn = button<QCheckBox>(system, "-CDROM Enable", "cdrunEnableBtn");
  cdrunEnableBtn->setTristate(true);
  caption(system, "-Resume:", "ResumeLable");
  BRSMSandPBFlag = caption(system, "Backup/Resotre the phonebook and SMS", "BRSMSandPBFlag");
  backupSMSandPhoneBook = button<QPushButton>(system, "Backup", "backupSMSandPhoneBook");
  restoreSMSandPhoneBook = button<QPushButton>(system, "Resotre", "restoreSMSandPhoneBook");
  layoutOf(system)->addStretch();
}

void SettingsWindowView::buildAutoStart() {
  QWidget* start = page(QStringLiteral("AutoStartSettings"));
  caption(start, "Software auto start setttings", "autoStartSettingsLabel");
  caption(start, "Start", "settingStartLabel");
  m_StartSys_CheckBox = button<QCheckBox>(start, "Start with Mac OS", "settingStartWithMacOSBtn");
  m_StartDev_CheckBox =
      button<QCheckBox>(start, "-Auto Start when device is available", "m_StartDev_CheckBox");
  m_min_CheckBox = button<QCheckBox>(start, "Minimize on start-up", "m_min_CheckBox");
  settingGeneralOKBtn = button<QPushButton>(start, "OK", "settingGeneralOKBtn");
  settingGeneralCancelBtn = button<QPushButton>(start, "Cancel", "settingGeneralCancelBtn");
  m_UpdateBox = named(new QWidget(start), "m_UpdateBox");
  add(start, m_UpdateBox);
  m_AutoUpdateCheck = button<QCheckBox>(start, "Software Update", "m_AutoUpdateCheck");
  m_ServerLabel = caption(start, "Software Update", "m_ServerLabel");
  m_ServiceAddress = named(new QLineEdit(start), "m_ServiceAddress");
  add(start, m_ServiceAddress);
  m_ApplyBtn = button<QPushButton>(start, "Apply", "m_ApplyBtn");
  m_UpdateNowBtn = button<QPushButton>(start, "Software Update", "m_UpdateNowBtn");
  layoutOf(start)->addStretch();
}

void SettingsWindowView::buildMessageSettings() {
  QWidget* message = page(QStringLiteral("MessageSettings"));
  caption(message, "Message Center:", "MessageCenterLable");
  messageCenter = named(new QLineEdit(message), "messageCenter");
  add(message, messageCenter);
  caption(message, "Validity Period:", "ValidityPeriodLable");
  ValidityPeriodBtn = named(new QComboBox(message), "ValidityPeriodBtn");
  ValidityPeriodBtn->setEditable(true);
  add(message, ValidityPeriodBtn);
  caption(message, "Delivery Report:", "DeliveryReportLable");
  // Row 0 asks for reports (value 1), row 1 does not (value 0).
  DeliveryReportBtn =
      named(new SettingsTagMatrix({QString(), QString()}, {1, 0}, message), "DeliveryReportBtn");
  add(message, DeliveryReportBtn);
  caption(message, "Location of Saving New SMS:", "LocationLable");
  messageStoreLoc = named(new QComboBox(message), "messageStoreLoc");
  messageStoreLoc->setEditable(true);
  add(message, messageStoreLoc);
  MessageSetApplyBtn = button<QPushButton>(message, "Apply", "MessageSetApplyBtn");
  MessageSetCancelBtn = button<QPushButton>(message, "Cancel", "MessageSetCancelBtn");
  layoutOf(message)->addStretch();
}

void SettingsWindowView::buildStatus() {
  QWidget* status = page(QStringLiteral("StatusInformation"));
  statusMatrix = named(new platform::ui::RadioMatrix(3, status), "statusMatrix");
  m_captions.bind(statusMatrix->cell(0), QStringLiteral("Connection"));
  m_captions.bind(statusMatrix->cell(1), QStringLiteral("Sim-Card & Modem"));
  m_captions.bind(statusMatrix->cell(2), QStringLiteral("PC"));
  add(status, statusMatrix);
  statusTab = named(new platform::ui::TabHost(status), "statusTab");
  statusTab->addTab(QStringLiteral("Connection"), buildConnectionGroup());
  statusTab->addTab(QStringLiteral("SimModem"), buildSimModemGroup());
  statusTab->addTab(QStringLiteral("PC"), buildPcGroup());
  add(status, statusTab);
  buildWlanStatus(status);
}

QLabel* SettingsWindowView::row(QFormLayout* form, const char* key, const char* captionName,
                                const char* valueName) {
  QWidget* group = form->parentWidget();
  auto* label = named(new QLabel(group), captionName);
  m_captions.bind(label, QString::fromUtf8(key));
  QLabel* field = value(group, valueName);
  form->addRow(label, field);
  return field;
}

void SettingsWindowView::heading(QFormLayout* form, const char* key, const char* name) {
  auto* label = named(new QLabel(form->parentWidget()), name);
  m_captions.bind(label, QString::fromUtf8(key));
  form->addRow(label);
}

QWidget* SettingsWindowView::buildConnectionGroup() {
  auto* group = new QWidget;
  auto* form = new QFormLayout(group);
  heading(form, "Network Connection", "networkConnectionText");
  connectionSignalLevel =
      row(form, "Signal Level:", "connectionSignalLevelText", "connectionSignalLevel");
  connectionNetwork = row(form, "Network:", "connectionNetworkText", "connectionNetwork");
  connectionPrefferdMode =
      row(form, "Preffered Mode:", "connectionPrefferdModeText", "connectionPrefferdMode");
  connectionSmscNumber =
      row(form, "SMSC Number:", "connectionSmscNumberText", "connectionSmscNumber");
  heading(form, "Internet Connection Status", "internetConnectionStatusText");
  connectionInternetConnection =
      row(form, "Internet Connection:", "connectionInternetConnectionText",
          "connectionInternetConnection");
  connectionNetworkMode =
      row(form, "Network Mode:", "connectionNetworkModeText", "connectionNetworkMode");
  connectionConfig = row(form, "Config:", "connectionConfigText", "connectionConfig");
  connectionAPN = row(form, "APN:", "connectionAPNText", "connectionAPN");
  connectionIP = row(form, "IP:", "connectionIPText", "connectionIP");
  connectionFirstDNS = row(form, "First DNS:", "connectionFirstDNSText", "connectionFirstDNS");
  connectionSencondDNS =
      row(form, "Sencond DNS:", "connectionSencondDNSText", "connectionSencondDNS");
  connectionLastConnectionAttemptAt =
      row(form, "Last Connection attempt at:", "connectionLastConnectionAttemptAtText",
          "connectionLastConnectionAttemptAt");
  connectionLastConnectionError =
      row(form, "Last Connection Error:", "connectionLastConnectionErrorText",
          "connectionLastConnectionError");
  connectionLacCellId = row(form, "LAC,CELLID:", "connectionLacCellIdText", "connectionLacCellId");
  return group;
}

QWidget* SettingsWindowView::buildSimModemGroup() {
  auto* group = new QWidget;
  auto* form = new QFormLayout(group);
  heading(form, "Sim-Card Status", "simcardStatusText");
  simModemServiceProviderNameLumenta =
      row(form, "Service Provider name:", "simModemServiceProvidernameText",
          "simModemServiceProviderNameLumenta");
  simModemSmsSim = row(form, "SMS(SIM):", "simModemSmsSimText", "simModemSmsSim");
  simModemContactsSim =
      row(form, "Contacts(SIM):", "simModemContactsSimText", "simModemContactsSim");
  heading(form, "Modem Diagnostics", "modemDiagnosticsText");
  simModemmModem = row(form, "Modem:", "simModemmModemText", "simModemmModem");
  simModemIMEI = row(form, "IMEI:", "simModemIMEIText", "simModemIMEI");
  simModemModemStatus =
      row(form, "Modem Status:", "simModemModemStatusText", "simModemModemStatus");
  simModemPcSoftwareInteriorVersion =
      row(form, "PC Software Interior Version:", "simModemPcSoftwareInteriorVersionText",
          "simModemPcSoftwareInteriorVersion");
  simModemUpdateHistory =
      row(form, "Update History:", "simModemUpdateHistoryText", "simModemUpdateHistory");
  simModemHardWareVersion =
      row(form, "Hardware Version:", "simModemHardWareVersionText", "simModemHardWareVersion");
  simModemSoftwareInteriorVersion =
      row(form, "Software Interior Version:", "simModemSoftwareInteriorVersionText",
          "simModemSoftwareInteriorVersion");
  return group;
}

QWidget* SettingsWindowView::buildPcGroup() {
  auto* group = new QWidget;
  auto* form = new QFormLayout(group);
  heading(form, "PC Details", "pcDetailsText");
  pcSystem = row(form, "System:", "pcSystemText", "pcSystem");
  pcSystemType = row(form, "System Type:", "pcSystemTypeText", "pcSystemType");
  pcProcessor = row(form, "Processor:", "pcProcessorText", "pcProcessor");
  pcMemoryRam = row(form, "Memory(RAM):", "pcMemoryRamText", "pcMemoryRam");
  return group;
}

void SettingsWindowView::buildWlanStatus(QWidget* status) {
  static const char* const kGroups[][2] = {{"WLANConnect", "Wifi Connect"},
                                           {"WLAN Settings", "WLAN Settings"},
                                           {"WLAN Security Settings", "WLAN Security Settings"},
                                           {"WPS", "WPS"},
                                           {"Network Access Settings", "Network Access Settings"}};
  wlanStatusMatrix = named(new platform::ui::RadioMatrix(5, status), "wlanStatusMatrix");
  wlanStatusTab = named(new platform::ui::TabHost(status), "wlanStatusTab");
  for (int column = 0; column < 5; ++column) {
    m_captions.bind(wlanStatusMatrix->cell(column), QString::fromLatin1(kGroups[column][1]));
    wlanStatusTab->addTab(QString::fromLatin1(kGroups[column][0]), new QWidget);
  }
  add(status, wlanStatusMatrix);
  add(status, wlanStatusTab);
}

void SettingsWindowView::buildMyNumber() {
  QWidget* myNumber = page(QStringLiteral("MyNumber"));
  caption(myNumber, "STRING_CMD_4", "ussdTitleForSetting");
  caption(myNumber, "STRING_CMDEXP_4", "ussdListViewForSetting");
  ussdButtonForSetting =
      button<QPushButton>(myNumber, "STRING_REQ_PAYMENT", "ussdButtonForSetting");
  layoutOf(myNumber)->addStretch();
}

void SettingsWindowView::buildOtherPages() {
  QWidget* update = page(QStringLiteral("UpdateAddr"));
  updateAddrTextView = named(new QTextBrowser(update), "updateAddrTextView");
  updateAddrTextView->setOpenLinks(false);
  add(update, updateAddrTextView);
  // The router pages' contents belong to the router module.
  for (const char* identifier : {"WLAN_Settings", "WLAN_SecuritySettings", "WLAN_RouterSettings",
                                 "WLAN_IPFilterSettings", "WLAN_ServerFilterSettings"}) {
    page(QString::fromLatin1(identifier));
  }
}
