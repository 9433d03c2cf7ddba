#include "messaging/codec/message_split.h"

#include "messaging/codec/gsm_charset.h"

namespace {

constexpr int kGsmSingle = 160;
constexpr int kGsmConcat = 153;
constexpr int kUcs2Single = 70;
constexpr int kUcs2Concat = 67;

bool fitsGsm(std::u16string_view text) {
  return IfUcs2IsSMS7(text.data(), static_cast<int>(text.size())).flag == 1;
}

int septetsOf(char16_t unit) { return messaging::gsmFormOf(unit).length; }

}  // namespace

namespace messaging {

MessageSplit splitMessageText(std::u16string_view text) {
  MessageSplit split;
  if (fitsGsm(text)) {
    for (const char16_t unit : text) split.length += septetsOf(unit);
    split.partSize = split.length <= kGsmSingle ? kGsmSingle : kGsmConcat;
  } else {
    split.alphabet = TextAlphabet::ucs2;
    split.length = static_cast<int>(text.size());
    split.partSize = split.length <= kUcs2Single ? kUcs2Single : kUcs2Concat;
  }
  split.partCount = (split.length + split.partSize - 1) / split.partSize;
  return split;
}

std::u16string_view cutMessageText(std::u16string_view text) {
  const MessageSplit split = splitMessageText(text);
  const int limit = messageTextLimit(split);
  if (split.length <= limit) return text;
  if (split.alphabet == TextAlphabet::ucs2) return text.substr(0, static_cast<std::size_t>(limit));
  int septets = 0;
  std::size_t kept = 0;
  while (kept < text.size() && septets + septetsOf(text[kept]) <= limit) {
    septets += septetsOf(text[kept]);
    ++kept;
  }
  return text.substr(0, kept);
}

PartRange messagePartRange(const MessageSplit& split, int index) {
  const int start = split.partSize * index;
  if (index < 0 || start >= split.length) return {split.length, split.length};
  const int end = start + split.partSize;
  return {start, end < split.length ? end : split.length};
}

std::u16string_view gsmPartCharacters(std::u16string_view text, int index, int partSize) {
  if (partSize <= 0 || index < 0) return {};
  // A character belongs to the part that holds its last septet.
  std::size_t first = text.size();
  std::size_t last = text.size();
  int end = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    end += septetsOf(text[i]);
    const int part = (end - 1) / partSize;
    if (part == index && first == text.size()) first = i;
    if (part > index) {
      last = i;
      break;
    }
  }
  return first >= last ? std::u16string_view{} : text.substr(first, last - first);
}

}  // namespace messaging
