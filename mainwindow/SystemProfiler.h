// The computer's profile, taken once per process: the report is written as
// "SystemInfomation.xml" in the data folder and the operating-system version found in it is kept
// for the settings window's computer information.
//
// Threads: the first caller's thread (the main thread) runs the collector and blocks until it is
// done.
#pragma once

#include <functional>
#include <optional>
#include <string>

class SystemProfiler {
 public:
  // The report's XML text, or nothing when it cannot be collected.
  using ReportSource = std::function<std::optional<std::string>()>;

  // Taking the report reads at most this many bytes of it; a longer one is cut there, which
  // leaves it unparseable.
  static constexpr std::size_t kReportBufferBytes = 524288;

  // Takes the profile from source and writes it to outputPath (getSystemProfiler).
  SystemProfiler(ReportSource source, std::string outputPath);
  SystemProfiler(const SystemProfiler&) = delete;
  SystemProfiler& operator=(const SystemProfiler&) = delete;

  // The process's one profiler over our own collector and the data folder; the first call takes
  // the profile.
  static SystemProfiler& shareSystemProfiler();

  // Takes the profile again: the report is parsed, written atomically and read back; the last
  // "os_version" of any "_items" entry is kept. Any failure keeps no version.
  void getSystemProfiler();
  // The kept version, or nothing.
  std::optional<std::string> getOSName() const;

 private:
  ReportSource m_source;
  std::string m_outputPath;
  std::string m_OS;
};

// The shared profiler once shareSystemProfiler has made it, else null.
extern SystemProfiler* gSystemProfiler;
