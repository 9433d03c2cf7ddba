// USSDControl: the shortcut table on the page, the shortcut groups, the service buttons and the
// network menu's row choice.
#include "connection/USSDControl.h"
#include "platform/workspace.h"

namespace {

// 6 to 8 describe themselves with a rich text resource, which this page does not render.
bool hasRichTextDescription(int n) { return n >= 6 && n <= 8; }

}  // namespace

void USSDControl::selectShortcut(int n) {
  m_selectState = n;
  number_select(n);
}

void USSDControl::number_select(int n) {
  m_tabEnable = 1;
  m_userInput.clear();
  m_controls.list.visible = false;
  m_controls.list.text.clear();
  m_controls.list_textView.text.clear();
  m_controls.input_error.visible = false;
  m_controls.number_meaning = {m_controls.number_meaning.enabled, true, ""};
  m_controls.title = {m_controls.title.enabled, true, ""};
  if (m_netcardState == NetCardStatus::kReady) {
    m_controls.send.enabled = true;
  }
  const UssdShortcut* shortcut = UssdShortcuts::find(n);
  if (shortcut == nullptr) {
    return;
  }
  m_controls.title.text = localized(shortcut->title);
  if (!hasRichTextDescription(n)) {
    m_controls.number_meaning.text = localized(shortcut->description);
  }
  m_controls.send.text = localized(shortcut->sendTitle);
  m_controls.send.visible = true;
  if (n == UssdShortcuts::kPackagesPage || shortcut->code != nullptr) {
    m_controls.notice.visible = false;
    m_controls.input.visible = false;
    m_controls.input.text.clear();
  }
  if (n == UssdShortcuts::kPackagesPage) {
    return;
  }
  m_controls.cancel.visible = false;
  m_controls.number.visible = false;
  if (shortcut->code != nullptr) {
    m_controls.number.text = shortcut->code;
    return;
  }
  m_controls.number.text.clear();
  m_controls.notice = {m_controls.notice.enabled, true, localized(shortcut->notice)};
  m_controls.input = {m_controls.input.enabled, true, ""};
  m_tempInput = shortcut->prefix;
}

void USSDControl::tabView_didSelectTabViewItem(int tabIndex) {
  if (m_tabEnable != 1) {
    return;
  }
  if (tabIndex == 0) {
    number_select(3);
  } else if (tabIndex == 1) {
    number_select(6);
  }
}

void USSDControl::respondSelectRow_rowIndex(UssdGroup group, int row) {
  if (const std::optional<int> n = UssdShortcuts::groupRowShortcut(group, row)) {
    selectShortcut(*n);
  }
}

void USSDControl::serviceButton(std::string_view action) {
  if (const std::optional<std::string_view> code = UssdShortcuts::serviceButtonCode(action)) {
    m_controls.number.text = std::string(*code);
    Send();
  }
}

void USSDControl::SendNo1() {
  if (m_selectState != 2 && m_selectState != 4) {
    return;
  }
  m_controls.number.text = m_selectState == 2 ? "*102#" : "*148#";
  Send();
}

void USSDControl::SendNo2() {
  if (m_selectState != 2 && m_selectState != 4) {
    return;
  }
  const bool rate = m_selectState == 2;
  m_controls.title.text = localized(rate ? "STRING_USD_RATE" : "STRING_CMD_PRICE");
  m_controls.number.text = rate ? "*110*00#" : "*110*05#";
  Send();
}

void USSDControl::USSDOpenURL() {
  const char* key = nullptr;
  if (m_selectState == 6) {
    key = "USSD_SELFSERVICE_URL";
  } else if (m_selectState == 7 || m_selectState == 8) {
    key = "USSD_HOME_URL";
  }
  if (key != nullptr) {
    (void)platform::Workspace::current().openUrl(localized(key));
  }
}

void USSDControl::dealUssdToolbarClicked() {
  if (m_flagIsConnect == 1) {
    return;
  }
  m_controls.input.text = "#125#";
  Send();
}

void USSDControl::tableViewSelectionDidChange(int row) {
  const auto& rows = m_controls.subMenuList;
  const bool valid = row >= 0 && row < static_cast<int>(rows.size());
  m_controls.number.text = valid ? rows[static_cast<std::size_t>(row)].number : "";
}

void USSDControl::userDoubleClickMenu(int clickedRow) {
  const auto& rows = m_controls.subMenuList;
  if (clickedRow < 0 || clickedRow >= static_cast<int>(rows.size())) {
    return;
  }
  m_controls.number.text = rows[static_cast<std::size_t>(clickedRow)].number;
  Send();
}
