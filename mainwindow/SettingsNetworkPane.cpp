#include "mainwindow/SettingsNetworkPane.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "atengine/at_records.h"
#include "atengine/at_res_paras_device.h"
#include "atengine/globals_accessors.h"
#include "atengine/module_ports.h"
#include "mainwindow/SettingsResultSheet.h"
#include "mainwindow/res_record_view.h"
#include "platform/log.h"
#include "platform/run_loop.h"
#include "platform/ui/sheet_chain.h"
#include "platform/ui/text_lookup.h"

namespace {

using platform::ui::loc;
using platform::ui::locEntry;

constexpr int kAutomaticRow = 0;
constexpr int kManualRow = 1;
constexpr int kSearchFailedEntry = 3;
constexpr int kNetType2GEntry = 9;
constexpr int kNetType3GEntry = 10;
constexpr int kAutoClassFlag = 0x10;
constexpr int kAnyClass = 4;
constexpr int kMaxOperCodeChars = 11;

struct ClassCell {
  const char* label;
  int tag;  // the network class row of the datacard manager's +ZSNT table
};
constexpr std::array<ClassCell, 4> kClassCells = {
    {{"3GPref", 0}, {"2GPref", 1}, {"Only3G", 2}, {"Only2G", 3}}};
struct BandCell {
  const char* label;
  int band;  // the +ZBANDI value
};
constexpr std::array<BandCell, 3> kBandCells = {
    {{"Automatic", 0}, {"2100 MHz", 1}, {"900 MHz", 2}}};
constexpr std::array<const char*, 4> kStateKeys = {"STRING_UNKNOWN_LABEL", "STRING_AVAILABLE_LABEL",
                                                   "STRING_CURRENT_LABEL",
                                                   "STRING_FORBIDDEN_LABEL"};
constexpr std::array<const char*, 4> kColumns = {"state", "salpha_oper", "numeric_oper", "nettype"};

// A text read as a number the way the program's texts always were: leading blanks, sign and
// digits, 0 when there are none; saturated to int.
int leadingInt(const QString& text) {
  const std::string bytes = text.toStdString();
  errno = 0;
  const long value = std::strtol(bytes.c_str(), nullptr, 10);
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

QString fixedField(const char* field, std::size_t capacity) {
  return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, capacity)));
}

QWidget* radioBox(QWidget* parent, QButtonGroup* group, const char* name,
                  const std::vector<std::pair<QString, int>>& cells) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(box);
  int row = 0;
  for (const auto& [label, tag] : cells) {
    auto* cell = new QRadioButton(label, box);
    cell->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(row++));
    cell->setProperty("tag", tag);
    group->addButton(cell, row - 1);
    layout->addWidget(cell);
  }
  return box;
}

int tagOf(const QButtonGroup* group) {
  const QAbstractButton* cell = group->checkedButton();
  return cell ? cell->property("tag").toInt() : 0;
}

void clearSelection(QButtonGroup* group) {
  group->setExclusive(false);
  for (QAbstractButton* cell : group->buttons()) cell->setChecked(false);
  group->setExclusive(true);
}

}  // namespace

SettingsNetworkPane::SettingsNetworkPane(const SettingsPaneContext& context, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_networkSelectMode(new QButtonGroup(this)),
      m_networkClass(new QButtonGroup(this)),
      m_channel(new QButtonGroup(this)),
      m_modeBox(radioBox(this, m_networkSelectMode, "networkSelectMode",
                         {{loc(QStringLiteral("Automatic")), kAutomaticRow},
                          {loc(QStringLiteral("Manual")), kManualRow}})),
      m_classBox(nullptr),
      m_channelBox(nullptr),
      m_searchProcessBar(new QProgressBar(this)) {
  m_netSelectWindow = makeNetSelectWindow();
  m_winSelectNetFail = makeSelectNetFailWindow();
  std::vector<std::pair<QString, int>> classes;
  for (const ClassCell& cell : kClassCells) classes.emplace_back(loc(cell.label), cell.tag);
  m_classBox = radioBox(this, m_networkClass, "networkClass", classes);
  std::vector<std::pair<QString, int>> bands;
  for (const BandCell& cell : kBandCells) bands.emplace_back(loc(cell.label), cell.band);
  m_channelBox = radioBox(this, m_channel, "channel", bands);
  m_searchProcessBar->setObjectName(QStringLiteral("searchProcessBar"));
  m_searchProcessBar->setRange(0, 0);
  m_searchProcessBar->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_modeBox);
  layout->addWidget(m_classBox);
  layout->addWidget(m_channelBox);
  layout->addWidget(m_searchProcessBar);

  connect(m_networkSelectMode, &QButtonGroup::idClicked, this, [this] { selectNetworkMode(); });
  connect(m_networkClass, &QButtonGroup::idClicked, this, [this] { selectNetworkClass(); });
  connect(m_channel, &QButtonGroup::idClicked, this, [this] { channel_select(); });
}

QDialog* SettingsNetworkPane::makeNetSelectWindow() {
  auto* sheet = new QDialog(m_context.mainWindow);
  sheet->setObjectName(QStringLiteral("netSelectWindow"));
  m_netListView = new QTableWidget(0, static_cast<int>(kColumns.size()), sheet);
  m_netListView->setObjectName(QStringLiteral("netListView"));
  m_netListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_netListView->setSelectionMode(QAbstractItemView::SingleSelection);
  m_netListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_netListView->verticalHeader()->hide();
  m_netSelectBtn = new QPushButton(loc(QStringLiteral("Register")), sheet);
  m_netSelectBtn->setObjectName(QStringLiteral("netSelectBtn"));
  auto* cancel = new QPushButton(loc(QStringLiteral("Cancel")), sheet);
  cancel->setObjectName(QStringLiteral("netSelectCancelBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_netSelectBtn);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(m_netListView);
  layout->addLayout(buttons);
  connect(m_netListView, &QTableWidget::itemSelectionChanged, this,
          [this] { tableViewSelectionDidChange(); });
  connect(m_netSelectBtn, &QPushButton::clicked, this, [this] { netSelect(); });
  connect(cancel, &QPushButton::clicked, this, [this] { cancelNetSelect(); });
  return sheet;
}

QDialog* SettingsNetworkPane::makeSelectNetFailWindow() {
  auto* sheet = new QDialog(m_context.mainWindow);
  sheet->setObjectName(QStringLiteral("winSelectNetFail"));
  m_textSelectNetFail = new QLabel(sheet);
  m_textSelectNetFail->setObjectName(QStringLiteral("textSelectNetFail"));
  auto* ok = new QPushButton(loc(QStringLiteral("OK")), sheet);
  ok->setObjectName(QStringLiteral("btnSelectNetFail"));
  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(m_textSelectNetFail);
  layout->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, [this] { m_context.sheets->end(m_winSelectNetFail); });
  return sheet;
}

void SettingsNetworkPane::setLockedControls(QWidget* defaultSetBtn, QAbstractButton* pinEnable,
                                            QWidget* revisePinBtn) {
  m_defaultSetBtn = defaultSetBtn;
  m_pinEnable = pinEnable;
  m_revisePinBtn = revisePinBtn;
}

void SettingsNetworkPane::setOperatorHooks(std::function<void()> preSetManualSearchCondition,
                                           std::function<void()> postSetNetworkClass) {
  m_preSetManualSearchCondition = std::move(preSetManualSearchCondition);
  m_postSetNetworkClass = std::move(postSetNetworkClass);
}

void SettingsNetworkPane::queueStatusReads() {
  if (m_context.modules->supportAutoNotify()) return;
  m_context.datacard->addZPASWithModuleId(kMainWindowModuleId);
  m_context.datacard->addZDONWithModuleId(kMainWindowModuleId);
}

void SettingsNetworkPane::autoSelectNet() {
  const int networkClass = tagOf(m_networkClass);
  GlobalSetCurrentNetworkClass(networkClass);
  m_context.datacard->addZSNTWithModuleId_withNetworkClass_withCmdType(kSettingsModuleId,
                                                                       networkClass, kCmdTypeSet);
  queueStatusReads();
}

void SettingsNetworkPane::selectNetworkClass() { autoSelectNet(); }

int SettingsNetworkPane::selectedModeRow() const { return m_networkSelectMode->checkedId(); }

void SettingsNetworkPane::selectModeRow(int row) {
  if (QAbstractButton* cell = m_networkSelectMode->button(row)) cell->setChecked(true);
}

void SettingsNetworkPane::selectClassTag(int networkClass) {
  for (QAbstractButton* cell : m_networkClass->buttons()) {
    if (cell->property("tag").toInt() == networkClass) cell->setChecked(true);
  }
}

void SettingsNetworkPane::selectNetworkMode() {
  const int row = selectedModeRow();
  if (row == kAutomaticRow) {
    m_classBox->setEnabled(true);
    m_searchProcessBar->hide();
    autoSelectNet();
  } else if (row == kManualRow) {
    startManualSearch();
  }
}

void SettingsNetworkPane::selectNetworkModeForWQZ() { startManualSearch(); }

void SettingsNetworkPane::startManualSearch() {
  for (QWidget* control :
       {m_defaultSetBtn, m_classBox, static_cast<QWidget*>(m_netSelectBtn), m_modeBox,
        m_revisePinBtn, static_cast<QWidget*>(m_pinEnable), m_channelBox}) {
    if (control) control->setEnabled(false);
  }
  m_context.modules->setAutoConnectBtnStatus(false);
  m_searchProcessBar->show();
  if (GlobalGetNetworkManualSelectMode() && m_preSetManualSearchCondition) {
    m_preSetManualSearchCondition();
  }
  m_context.datacard->addCOPSWithModuleId_withOper_withNettype_withCmdType(kSettingsModuleId, "", 0,
                                                                           kCmdTypeTest);
  gManualSelectFlag = 1;
  m_context.modules->savePanelStates();
}

void SettingsNetworkPane::ProcATResult(const _BK_AT_RES_T& res) {
  if (res.CmdType == kCmdTypeTest) {
    onSearchAnswer(res);
  } else if (res.CmdType == kCmdTypeSet) {
    m_context.alertForSetWindow->showText(loc(res.Result == kResultOk
                                                  ? QStringLiteral("STRING_SUCCESS_LABEL")
                                                  : QStringLiteral("STRING_FAILED_LABEL")));
  }
}

void SettingsNetworkPane::stopSearchBar() { m_searchProcessBar->hide(); }

void SettingsNetworkPane::followPinEnable() {
  if (m_pinEnable) m_pinEnable->setEnabled(true);
  if (m_revisePinBtn) m_revisePinBtn->setEnabled(m_pinEnable && m_pinEnable->isChecked());
}

void SettingsNetworkPane::fillNetList(const _BK_AT_RES_T& res) {
  m_netList.clear();
  const auto answer = resview::recordAs<_AT_COPS_TEST_RES_PARA_T>(res);
  if (!answer) return;
  const int count = std::clamp(answer->count, 0, kCopsMaxItems);
  for (int i = 0; i < count; ++i) {
    const _AT_RES_OPERITEM_T& item = answer->items[i];
    OperatorEntry entry;
    const std::int32_t state = item.stat;
    entry[QStringLiteral("state")] =
        state >= 0 && state < static_cast<std::int32_t>(kStateKeys.size())
            ? loc(QString::fromLatin1(kStateKeys[static_cast<std::size_t>(state)]))
            : QString();
    entry[QStringLiteral("salpha_oper")] =
        loc(fixedField(item.salpha_oper, sizeof(item.salpha_oper)));
    entry[QStringLiteral("numeric_oper")] =
        fixedField(item.numeric_oper, sizeof(item.numeric_oper));
    entry[QStringLiteral("nettype")] = fixedField(item.nettype, sizeof(item.nettype));
    m_netList.push_back(std::move(entry));
  }
}

void SettingsNetworkPane::onSearchAnswer(const _BK_AT_RES_T& res) {
  if (res.Result != kResultOk) {
    onSearchFailed();
    return;
  }
  stopSearchBar();
  followPinEnable();
  fillNetList(res);
  gManualSelectFlag = 0;
  m_context.modules->restorePanelStates();
  m_context.modules->setAutoConnectBtnStatus(true);
  platform::RunLoop::current().post([pane = QPointer<SettingsNetworkPane>(this)] {
    if (pane) pane->showOperatorSheet();
  });
}

void SettingsNetworkPane::showOperatorSheet() {
  m_currentNet.reset();
  m_netSelectBtn->setEnabled(false);
  reloadNetListView();
  tableViewSelectionDidChange();
  m_context.sheets->begin(m_netSelectWindow);
}

void SettingsNetworkPane::onSearchFailed() {
  m_context.modules->restorePanelStates();
  gManualSelectFlag = 0;
  stopSearchBar();
  if (m_defaultSetBtn) m_defaultSetBtn->setEnabled(true);
  m_modeBox->setEnabled(true);
  followPinEnable();
  m_channelBox->setEnabled(true);
  m_context.modules->setAutoConnectBtnStatus(true);
  selectModeRow(kAutomaticRow);
  if (QAbstractButton* first = m_networkClass->buttons().value(0)) first->setChecked(true);
  m_classBox->setEnabled(true);
  m_context.datacard->addZSNTWithModuleId_withNetworkClass_withCmdType(kSettingsModuleId, 0,
                                                                       kCmdTypeSet);
  m_textSelectNetFail->setText(locEntry(kSearchFailedEntry));
  m_context.sheets->begin(m_winSelectNetFail);
}

int SettingsNetworkPane::numberOfRowsInTableView() const {
  platform::logLine("[configControl numberOfRowsInTableView:]");
  return static_cast<int>(m_netList.size());
}

QString SettingsNetworkPane::tableView_objectValueForTableColumn_row(const QString& column,
                                                                     int row) const {
  if (!tableView_shouldSelectRow(row)) return QString();
  const OperatorEntry& entry = m_netList[static_cast<std::size_t>(row)];
  const auto it = entry.find(column);
  if (it == entry.end()) return QString();
  if (column != QLatin1String("nettype")) return it->second;
  switch (leadingInt(it->second)) {
    case 0:
      return locEntry(kNetType2GEntry);
    case 2:
      return locEntry(kNetType3GEntry);
    default:
      // UTRAN is the only other technology these modems report; unknown ones show nothing.
      return QStringLiteral("");
  }
}

bool SettingsNetworkPane::tableView_shouldSelectRow(int row) const {
  return row >= 0 && row < static_cast<int>(m_netList.size());
}

void SettingsNetworkPane::reloadNetListView() {
  const QSignalBlocker blocker(m_netListView);
  m_netListView->clearContents();
  const int rows = numberOfRowsInTableView();
  m_netListView->setRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      const QString column = QString::fromLatin1(kColumns[c]);
      m_netListView->setItem(
          row, static_cast<int>(c),
          new QTableWidgetItem(tableView_objectValueForTableColumn_row(column, row)));
    }
  }
  m_netListView->clearSelection();
}

void SettingsNetworkPane::tableViewSelectionDidChange() {
  platform::logLine("[configControl tableView:shouldSelectRow:]");
  const QList<QTableWidgetSelectionRange> ranges = m_netListView->selectedRanges();
  const int row = ranges.isEmpty() ? -1 : ranges.first().topRow();
  if (!tableView_shouldSelectRow(row)) {
    m_netSelectBtn->setEnabled(false);
    return;
  }
  m_currentNet = m_netList[static_cast<std::size_t>(row)];
  m_netSelectBtn->setEnabled((*m_currentNet)[QStringLiteral("state")] !=
                             loc(QStringLiteral("STRING_FORBIDDEN_LABEL")));
}

void SettingsNetworkPane::endNetSelectWindow() { m_context.sheets->end(m_netSelectWindow); }

void SettingsNetworkPane::netSelect() {
  if (!m_currentNet) return;
  endNetSelectWindow();
  for (QWidget* control :
       {m_defaultSetBtn, static_cast<QWidget*>(m_netSelectBtn), m_modeBox, m_channelBox}) {
    if (control) control->setEnabled(true);
  }
  const OperatorEntry& entry = *m_currentNet;
  const auto oper = entry.find(QStringLiteral("numeric_oper"));
  const auto type = entry.find(QStringLiteral("nettype"));
  const std::string code =
      oper == entry.end() ? std::string() : oper->second.left(kMaxOperCodeChars).toStdString();
  m_context.datacard->addCOPSWithModuleId_withOper_withNettype_withCmdType(
      kSettingsModuleId, code, type == entry.end() ? 0 : leadingInt(type->second), kCmdTypeSet);
  queueStatusReads();
}

void SettingsNetworkPane::cancelNetSelect() {
  endNetSelectWindow();
  const int networkClass = m_context.datacard->getCurNetworkClass();
  platform::logLine("cancelNetSelect:networkclass = %d", networkClass);
  m_modeBox->setEnabled(true);
  m_channelBox->setEnabled(true);
  if (networkClass <= 3) {
    m_classBox->setEnabled(true);
    selectModeRow(kAutomaticRow);
    selectClassTag(networkClass);
  } else if ((networkClass & kAutoClassFlag) != 0) {
    m_classBox->setEnabled(true);
    selectModeRow(kAutomaticRow);
  } else if (networkClass == kAnyClass) {
    m_classBox->setEnabled(true);
    clearSelection(m_networkClass);
    if (QAbstractButton* first = m_networkClass->buttons().value(0)) first->setChecked(true);
  } else {
    m_classBox->setEnabled(false);
    selectModeRow(kManualRow);
  }
  if (m_postSetNetworkClass) m_postSetNetworkClass();
  m_context.datacard->addZSNTWithModuleId_withNetworkClass_withCmdType(kSettingsModuleId,
                                                                       networkClass, kCmdTypeSet);
  queueStatusReads();
}

void SettingsNetworkPane::CancelCOPS() { m_context.datacard->SendAtCmd("\n"); }

void SettingsNetworkPane::channel_select() {
  m_channel_index = tagOf(m_channel);
  std::printf("channel is %d.\n", m_channel_index);
  m_context.datacard->addZBANDIWithModuleId_withCmdType_withpara(kSettingsModuleId, kCmdTypeSet,
                                                                 m_channel_index);
}

void SettingsNetworkPane::setNetworkStatus(bool enabled) {
  m_modeBox->setEnabled(enabled);
  m_classBox->setEnabled(enabled);
  if (selectedModeRow() > kAutomaticRow) m_classBox->setEnabled(false);
  m_channelBox->setEnabled(enabled);
  if (m_pinEnable) m_pinEnable->setEnabled(enabled);
  if (m_pinEnable && m_pinEnable->isChecked() && m_revisePinBtn) {
    m_revisePinBtn->setEnabled(enabled);
  }
}
