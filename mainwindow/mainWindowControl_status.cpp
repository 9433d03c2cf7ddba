// The main window's AT result dispatch and its signal, battery, network and operator display.
#include <QLabel>
#include <cstring>

#include "mainwindow/mainWindowControl.h"
#include "mainwindow/main_window_datacard.h"
#include "mainwindow/main_window_settings.h"
#include "mainwindow/main_window_view.h"
#include "mainwindow/res_record_view.h"
#include "mainwindow/status_tables.h"
#include "platform/log.h"
#include "platform/ui/named_image_view.h"
#include "platform/ui/page_registry.h"
#include "platform/ui/text_lookup.h"

using platform::ui::loc;

namespace {

// Command numbers of the answers the main window handles.
constexpr std::uint16_t kCmdAttention = 0x0001;
constexpr std::uint16_t kCmdCbm = 0x0113;
constexpr std::uint16_t kCmdCpin = 0x0301;
constexpr std::uint16_t kCmdZdon = 0x0507;
constexpr std::uint16_t kCmdZpas = 0x050B;
constexpr std::uint16_t kCmdZpasr = 0x051D;
constexpr std::uint16_t kCmdZdonr = 0x051E;
constexpr std::uint16_t kCmdZoprt = 0x0520;
constexpr std::uint16_t kCmdZcspower = 0x0536;
constexpr std::uint16_t kCmdCsq = 0x0601;
constexpr std::uint16_t kCmdZrssi = 0x0603;
constexpr std::uint16_t kCmdCgsn = 0x0604;
constexpr std::uint16_t kCmdZpinpuk = 0x0605;

// The manager's result byte when it gave up waiting for the SIM.
constexpr std::uint8_t kResultSimNeverReady = 192;

QString fromModem(const std::string& text) { return QString::fromUtf8(text.data(), text.size()); }

}  // namespace

bool mainWindowControl::dispatchShared(const _BK_AT_RES_T& res) {
  switch (res.CmdID) {
    case kCmdCbm:
      ProcAtCbmRes(res);
      return true;
    case kCmdZdon:
      ProcAtZdonRes(res);
      return true;
    case kCmdZpas:
      ProcAtZpasRes(res);
      return true;
    case kCmdZpasr:
      ProcAtZpasrRes(res);
      return true;
    case kCmdZdonr:
      ProcAtZdonrRes(res);
      return true;
    case kCmdZcspower:
      ProcAtZcspowerRes(res);
      return true;
    case kCmdCsq:
      ProcAtCsqRes(res);
      return true;
    default:
      return false;
  }
}

void mainWindowControl::ProcAtRes(_BK_AT_RES_T* res) {
  if (res != nullptr) dispatchShared(*res);
}

void mainWindowControl::PostProcAtRes(_BK_AT_RES_T* res) {
  if (res == nullptr) return;
  if (res->Result == kResultSimNeverReady) {
    On_NetcardState_ChangeTo_SimcardOrDatacard_Undetected(2);
    return;
  }
  if (dispatchShared(*res)) return;
  switch (res->CmdID) {
    case kCmdAttention:
      if (res->Result == kResultOk) {
        m_view->netStatusPic->setImageName(QStringLiteral("netstatus2"));
        if (SettingsWindowPort* settings = pageRegistry().configForm) {
          settings->setModemStatus(loc(QStringLiteral("Modem Detected")).toStdString());
        }
      } else {
        res->Result = kStepResend;
      }
      break;
    case kCmdZoprt:
      if (res->Result != kResultOk) res->Result = kStepResend;
      break;
    case kCmdCpin:
      ProcAtCpinRes(*res);
      break;
    case kCmdZrssi:
      ProcAtZrssiRes(*res);
      break;
    case kCmdCgsn:
      ProcAtCgsnRes(*res);
      break;
    case kCmdZpinpuk:
      ProcAtZpinpukRes(*res);
      break;
    default:
      break;
  }
}

void mainWindowControl::ProcAtCsqRes(const _BK_AT_RES_T& res) {
  // The answer closing the setting sequence tells the modules the modem is ready, whatever its
  // result; the manager moves on to polling right after this delivery.
  if (m_env.datacard->getCurrentStatus() == DatacardStatus::kSettingCmdCompleted) {
    broadcastReady();
  }
  if (res.Result != kResultOk) return;
  const std::optional<std::int32_t> rssi = resview::int32At(res, 0);
  if (!rssi) return;
  m_rssiValue = *rssi;
  DisplayRSSI(*rssi);
  const QString type = m_view->serviceStatus->text();
  const bool hasService =
      type != loc(QStringLiteral("No Service")) && type != loc(QStringLiteral("Limited Service"));
  if (SettingsWindowPort* settings = pageRegistry().configForm) {
    const int level = statustables::signalLevelDbm(*rssi, hasService);
    settings->setSignalLevel(std::to_string(level) + " dBm");
  }
}

void mainWindowControl::DisplayRSSI(int rssi) {
  m_view->serviceStatusPic->setImageName(QString::fromLatin1(statustables::rssiImageName(rssi)));
}

void mainWindowControl::ProcAtZrssiRes(const _BK_AT_RES_T& res) {
  if (res.Result != kResultOk) return;
  const auto first = resview::int32At(res, 0);
  const auto second = resview::int32At(res, 1);
  const auto third = resview::int32At(res, 2);
  if (!first || !second || !third) return;
  DisplayWithZRSSI(statustables::zrssiValue(*first, *second, *third));
}

void mainWindowControl::DisplayWithZRSSI(int value) {
  m_view->serviceStatusPic->setImageName(QString::fromLatin1(statustables::zrssiImageName(value)));
}

void mainWindowControl::ProcAtZcspowerRes(const _BK_AT_RES_T& res) {
  if (res.Result != kResultOk) return;
  if (const auto reading = resview::int32At(res, 0)) DisplayBatteryInfo(*reading);
}

void mainWindowControl::DisplayBatteryInfo(int reading) {
  const int mean = m_env.settings->currentBattery(reading);
  m_view->battery_status->setImageName(QString::fromLatin1(statustables::batteryImageName(mean)));
}

void mainWindowControl::ProcAtCgsnRes(const _BK_AT_RES_T& res) {
  platform::logLine("[ProcAtCgsnRes:] pRes = %p", static_cast<const void*>(&res));
}

// ---- Network service, operator and roaming ----

void mainWindowControl::ProcAtZpasrRes(const _BK_AT_RES_T& res) {
  const auto type = resview::text(res, resview::kNetworkType);
  if (!type) return;
  platform::logLine("[ProcAtZpasrRes:] network = %s", type->c_str());
  m_view->serviceStatus->setText(loc(fromModem(*type)));
  if (const Hook hook = kPostSetServiceStatus) {
    (this->*hook)(*resview::bytes(res, resview::kZpasrSize));
  }
}

void mainWindowControl::ProcAtZpasRes(const _BK_AT_RES_T& res) {
  const auto type = resview::text(res, resview::kNetworkType);
  const auto domain = resview::text(res, resview::kZpasDomain);
  if (!type || !domain) return;
  platform::logLine("[ProcAtZpasRes:] network = %s,%s", type->c_str(), domain->c_str());
  m_view->serviceStatus->setText(loc(fromModem(*type)));
  if (const Hook hook = kPostSetServiceStatus) {
    (this->*hook)(*resview::bytes(res, resview::kZpasSize));
  }
  setDomain(*domain, true, false);
  if (hasModuleWith("call") && pageRegistry().callForm) {
    pageRegistry().callForm->set2GNetFlag(statustables::isTwoGNetwork(*type) ? 1 : 0);
  }
}

// Shows the registered domains and tells dial-up and USSD that service is there. The service
// report spares a running data connection the notice; the operator report always sends it and
// gives the USSD dial item back its target when a circuit-switched domain is registered.
void mainWindowControl::setDomain(const std::string& domain, bool dialOnlyWhenIdle,
                                  bool fromOperatorReport) {
  const std::optional<std::string> mark = statustables::domainMark(domain);
  if (!mark) {
    m_view->domainStatus->clear();
    return;
  }
  m_view->domainStatus->setText(QString::fromStdString(*mark));
  PageRegistry& pages = pageRegistry();
  const bool packetDomain = domain != "CS_ONLY";
  if (pages.dialForm) {
    const bool connected = packetDomain && dialOnlyWhenIdle && pages.dialForm->get_flag_isconnect();
    if (!connected) pages.dialForm->OnReceiveNetCardStatusChange(NetCardStatus::kReady);
  }
  const bool ussdPresent = fromOperatorReport ? hasModuleWith("ussd") || hasModuleWith("ussdTel")
                                              : hasModuleWith("ussd");
  if (!ussdPresent) return;
  if (fromOperatorReport && domain != "PS_ONLY") enableUssdTel();
  if (pages.USSDForm) pages.USSDForm->OnReceiveNetCardStatusChange(NetCardStatus::kReady);
}

void mainWindowControl::showOperatorName(const std::string& rplmn) {
  if (SettingsWindowPort* settings = pageRegistry().configForm) settings->setNetwork(rplmn);
  m_view->serviceProvider->setText(loc(fromModem(rplmn)));
}

void mainWindowControl::runProviderHook(const std::string& record, const std::string& rmcc,
                                        const std::string& rmnc) {
  if (const Hook hook = kPostSetProviderAndDomainStatus) (this->*hook)(record);
  // This network never shows the roaming mark, whatever an edition's hook decided.
  if (rmcc == "240" && rmnc == "05") m_view->roamStatus->clear();
}

void mainWindowControl::ProcAtZdonRes(const _BK_AT_RES_T& res) {
  using namespace resview;
  const auto record = bytes(res, kZdonSize);
  if (!record) return;
  const std::string rplmn = *text(res, kRPLMN);
  const std::string rmcc = *text(res, kRMCC);
  const std::string rmnc = *text(res, kRMNC);
  platform::logLine(
      "[ProcAtZdonrRes:] RPLMN = %s,RMCC= %s, RMNC=%s,HPLMN=%s,HMCC=%s,HMNC=%s,ROAM=%s",
      rplmn.c_str(), rmcc.c_str(), rmnc.c_str(), text(res, kHPLMN)->c_str(),
      text(res, kHMCC)->c_str(), text(res, kHMNC)->c_str(), text(res, kZdonROAM)->c_str());
  showOperatorName(rplmn);
  runProviderHook(*record, rmcc, rmnc);
}

void mainWindowControl::ProcAtZdonrRes(const _BK_AT_RES_T& res) {
  using namespace resview;
  const auto record = bytes(res, kZdonrSize);
  if (!record) return;
  const std::string rplmn = *text(res, kRPLMN);
  const std::string domain = *text(res, kZdonrDomain);
  platform::logLine("[ProcAtZdonrRes:] RPLMN = %s, domain = %s", rplmn.c_str(), domain.c_str());
  showOperatorName(rplmn);
  setDomain(domain, false, true);
  runProviderHook(*record, *text(res, kRMCC), *text(res, kRMNC));
}

void mainWindowControl::ProcAtCbmRes(const _BK_AT_RES_T& res) {
  // The record holds the page length (32 bits) and then the page as hexadecimal text.
  const std::size_t len = resview::paraLength(res);
  if (len <= sizeof(std::int32_t)) return;
  const char* start = reinterpret_cast<const char*>(res.Paras) + sizeof(std::int32_t);
  const std::string pdu(start, strnlen(start, len - sizeof(std::int32_t)));
  platform::logLine("[ProcAtCbmRes:] pdu = %s", pdu.c_str());
}
