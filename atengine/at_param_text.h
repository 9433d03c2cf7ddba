// The pieces every encoder is made of: taking a parameter record out of a command record at its
// exact length, and building a parameter text under the safe-text rule, so that no text taken
// from a record can end the command line early, start a second command or shift the parameters
// behind it.
//
// Safe-text rule: no text may hold a character below 0x20 (CR, LF, Ctrl-Z, ESC, ...); a text
// between double quotes may not hold '"'; a text printed bare may not hold ';' (it would end
// this command and start another), nor ',' when further parameters follow it. A text field
// without its terminating NUL is a broken record and is refused as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "atengine/at_line.h"
#include "atengine/fixed_text.h"

// cmd's parameter record, copied out, when cmd is sent as cmdType and ParaLen is exactly the
// record's size; otherwise nullopt.
template <typename Record>
std::optional<Record> takeParaRecord(const _BK_AT_CMD_T* cmd, std::uint8_t cmdType) {
  if (cmd == nullptr || cmd->CmdType != cmdType || cmd->ParaLen != sizeof(Record)) {
    return std::nullopt;
  }
  Record record;
  std::memcpy(&record, cmd->Paras, sizeof record);
  return record;
}

// The text of a fixed character field up to its NUL; nullopt when the field holds no NUL.
// (Character fields have alignment 1, so a reference into a packed record is safe.)
template <std::size_t N>
std::optional<std::string_view> fieldText(const char (&field)[N]) {
  const std::string_view text = fixedText(field);
  if (text.size() == N) {
    return std::nullopt;
  }
  return text;
}

// A field counts as absent when its first byte is NUL.
template <std::size_t N>
bool isPresent(const char (&field)[N]) {
  return field[0] != '\0';
}

class AtParamText {
 public:
  AtParamText& number(std::int64_t value);
  // The values in decimal, comma-separated.
  AtParamText& numbers(std::initializer_list<std::int64_t> values);
  // Our own separators and fixed pieces; never text from a record.
  AtParamText& literal(std::string_view text);
  AtParamText& quoted(std::string_view text);
  // A bare text that further parameters follow.
  AtParamText& bare(std::string_view text);
  // A bare text with nothing behind it: it may hold commas.
  AtParamText& bareLast(std::string_view text);

  template <std::size_t N>
  AtParamText& quoted(const char (&field)[N]) {
    return withField(field, &AtParamText::quoted);
  }
  template <std::size_t N>
  AtParamText& bare(const char (&field)[N]) {
    return withField(field, &AtParamText::bare);
  }
  template <std::size_t N>
  AtParamText& bareLast(const char (&field)[N]) {
    return withField(field, &AtParamText::bareLast);
  }

  // Marks the whole text as refused, for the rules an encoder adds of its own.
  AtParamText& refuse();
  bool refused() const { return m_refused; }
  std::string_view text() const { return m_text; }

  // Writes the text, NUL-terminated, into line->Paras and returns 0. A refused text, or one
  // that does not fit, writes nothing and returns -1.
  int writeTo(_BK_AT_CMD_LINE_T* line) const;

 private:
  template <std::size_t N>
  AtParamText& withField(const char (&field)[N],
                         AtParamText& (AtParamText::*append)(std::string_view)) {
    const std::optional<std::string_view> text = fieldText(field);
    if (!text) {
      return refuse();
    }
    return (this->*append)(*text);
  }
  AtParamText& appendChecked(std::string_view text, std::string_view forbidden);

  std::string m_text;
  bool m_refused = false;
};

// True when text holds no character below 0x20 and none of forbidden.
bool isSafeText(std::string_view text, std::string_view forbidden);

// The frame of every encoder: take the Record out of cmd when it is sent as cmdType at exactly
// the record's size, let format(text, record) print it, and write the text into line->Paras.
// Returns 0, or -1 when the record is refused (wrong type or length, unsafe text) and nothing is
// written.
template <typename Record, typename Format>
int encodeRecord(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd, std::uint8_t cmdType,
                 Format format) {
  const std::optional<Record> record = takeParaRecord<Record>(cmd, cmdType);
  if (!record) {
    return -1;
  }
  AtParamText text;
  format(text, *record);
  return text.writeTo(line);
}

// The whole encoder of a command whose record is one int32 sent as cmdType: "%d". Returns 0,
// or -1 when the record is refused and nothing is written.
int encodeOneValue(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd, std::uint8_t cmdType);
