// Hides PINs, PUKs, Wi-Fi keys, the WPS PIN and WAN passwords in text bound for a log.
//
// In every line that holds +CPIN, +CPWD or +CLCK, everything after the "=" that follows the name
// is replaced, up to the end of the line, by one "*" per character. For +APWIFISH, +APWIFIW,
// +APWPSST and +ZWANSTP the same holds after the "=" of a command or the ": " of an answer.
// Names match without regard to case, as modems accept and echo either. Line ends (CR, LF) are
// kept. A UTF-8 character of several bytes gives one "*".
//
// A masker remembers where it stands in an unfinished line, so text split over several calls
// (read chunks of the serial port) is masked exactly as if it had come in one piece.
//
// Threads: one object is not thread-safe; its owner locks it (each AT log has its own mutex).
#pragma once

#include <string>
#include <string_view>

namespace platform {

class SecretMasker {
 public:
  // Masks the next piece of a text stream; the result has the same length in characters.
  std::string mask(std::string_view chunk);

  // Forgets any unfinished line.
  void reset();

  // Masks a text that stands alone (a diagnostic log line).
  static std::string maskText(std::string_view text);

 private:
  void noteNameEnd();
  void endLine();

  // The last bytes of the current line, enough to recognise the longest name.
  std::string m_tail;
  bool m_pinCommandSeen = false;     // +CPIN, +CPWD or +CLCK before the separator
  bool m_routerCommandSeen = false;  // +APWIFISH, +APWIFIW, +APWPSST or +ZWANSTP
  bool m_masking = false;            // inside the secret part, until the end of the line
};

}  // namespace platform
