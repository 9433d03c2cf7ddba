// One AT traffic log file ("at_write.log" or "at_read.log"): every entry is masked for secrets
// and flushed before the call returns.
//
// The file is created with mode 0600 and never through a symbolic link. The masker keeps its
// place in an unfinished line from one entry to the next, so a secret split over two read chunks
// is still hidden.
//
// Threads: any thread; one mutex per log orders the entries (the serial reader and the handshake
// worker may overlap).
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/secret_masker.h"
#include "platform/unique_fd.h"

class AtLog {
 public:
  // Creates or empties the file; false (and the log stays closed) when it cannot be opened.
  bool open(const std::string& path);
  void close();
  bool isOpen() const;

  // Appends text, masked. Silently dropped when the log is closed or the write fails.
  void put(std::string_view text);

  // Appends prefix as it stands, then text masked. A text framed as the reader frames a chunk
  // (">>>\n" before and after) has only the chunk inside masked, so the framing neither ends nor
  // continues a secret of the modem's byte stream.
  void putFramed(std::string_view prefix, std::string_view text);

 private:
  void writeLocked(std::string_view bytes);

  mutable std::mutex m_mutex;
  platform::UniqueFd m_fd;
  platform::SecretMasker m_masker;
};

// The read log's time-stamp line, "\n>>>MM/DD/YY HH:MM:SS:mmm\n" in local time.
std::string atReadLogStamp();
