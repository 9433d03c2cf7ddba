#include "mainwindow/pin_rules.h"

#include <algorithm>

namespace pinrules {

bool isAllAsciiDigits(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

EntryError checkPin(QStringView pin) {
  if (pin.size() < 4 || pin.size() > 8) return EntryError::kPinLength;
  if (!isAllAsciiDigits(pin)) return EntryError::kNotDigits;
  return EntryError::kNone;
}

EntryError checkPuk(QStringView puk, QStringView newPin, QStringView repeatPin) {
  if (const EntryError e = checkPin(newPin); e != EntryError::kNone) return e;
  if (puk.size() != 8) return EntryError::kPukLength;
  if (!isAllAsciiDigits(puk)) return EntryError::kNotDigits;
  if (newPin != repeatPin) return EntryError::kMismatch;
  return EntryError::kNone;
}

}  // namespace pinrules
