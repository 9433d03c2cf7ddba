// What the PIN and PUK sheets accept: ASCII digits only, a PIN or new PIN of 4 to 8, a PUK of
// exactly 8, the new PIN typed twice alike. Lengths count characters as typed.
#pragma once

#include <QStringView>

namespace pinrules {

enum class EntryError {
  kNone,
  kPinLength,  // "STRING_LEGNTH_PIN_ERROR_LABELS"
  kPukLength,  // "STRING_LEGNTH_PUK_ERROR_LABELS"
  kNotDigits,  // entry 12
  kMismatch,   // entry 13
};

bool isAllAsciiDigits(QStringView text);
EntryError checkPin(QStringView pin);
// Checks in this order, the first failure wins: new PIN length, new PIN digits, PUK length,
// PUK digits, repetition.
EntryError checkPuk(QStringView puk, QStringView newPin, QStringView repeatPin);

}  // namespace pinrules
