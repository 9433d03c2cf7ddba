// How a message text is cut into SMS parts. The compose counter and the sender both use these
// functions, so the part count shown is the part count sent.
//
// A text that fits the GSM alphabet is measured in septets (an escape pair counts 2) in parts of
// 160, or 153 behind the concatenation header; any other text in UCS2 characters, 70 or 67.
#pragma once

#include <string_view>

namespace messaging {

inline constexpr int kMaxMessageParts = 5;

enum class TextAlphabet { gsm7, ucs2 };

struct MessageSplit {
  TextAlphabet alphabet = TextAlphabet::gsm7;
  int length = 0;     // septets or UCS2 characters
  int partSize = 0;   // septets or characters per part
  int partCount = 0;  // 0 for an empty text
};

// A part's range in septets of the converted codes (GSM; an escape pair may straddle two
// parts) or in characters (UCS2): [start, end).
struct PartRange {
  int start = 0;
  int end = 0;
};

MessageSplit splitMessageText(std::u16string_view text);

// Septets or characters a text may take: five parts.
inline int messageTextLimit(const MessageSplit& split) { return split.partSize * kMaxMessageParts; }

// The longest prefix of `text` within the limit: a GSM text loses characters from the end (an
// escape pair goes whole), a UCS2 text keeps its first 335 characters. The text itself when it
// fits.
std::u16string_view cutMessageText(std::u16string_view text);

// The range of part `index` (from 0); empty past the last part.
PartRange messagePartRange(const MessageSplit& split, int index);

// The characters of GSM part `index` of `partSize` septets: a character whose escape pair
// straddles the boundary belongs to the later part.
std::u16string_view gsmPartCharacters(std::u16string_view text, int index, int partSize);

}  // namespace messaging
