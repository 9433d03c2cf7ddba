#include "mainwindow/SystemProfiler.h"

#include <utility>

#include "mainwindow/system_report.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/plist_file.h"

SystemProfiler* gSystemProfiler = nullptr;

namespace {

// The last "os_version" text of the items of every entry, in order.
std::string lastOsVersion(const platform::PlistValue& report) {
  std::string version;
  for (const platform::PlistValue& entry : *report.asArray()) {
    const platform::PlistValue* items = entry.find("_items");
    if (items == nullptr || !items->isArray()) continue;
    for (const platform::PlistValue& item : *items->asArray()) {
      const platform::PlistValue* value = item.find("os_version");
      if (value != nullptr && value->isString()) version = *value->asString();
    }
  }
  return version;
}

}  // namespace

SystemProfiler::SystemProfiler(ReportSource source, std::string outputPath)
    : m_source(std::move(source)), m_outputPath(std::move(outputPath)) {
  getSystemProfiler();
}

SystemProfiler& SystemProfiler::shareSystemProfiler() {
  static SystemProfiler profiler([] { return std::optional<std::string>(collectSystemReport()); },
                                 platform::joinPath(platform::dataDir(), "SystemInfomation.xml"));
  gSystemProfiler = &profiler;
  return profiler;
}

void SystemProfiler::getSystemProfiler() {
  m_OS.clear();
  std::optional<std::string> report = m_source();
  if (!report) return;
  if (report->size() > kReportBufferBytes) report->resize(kReportBufferBytes);
  const auto document = platform::parsePlist(*report);
  if (!document.isOk()) {
    platform::logText("SystemProfiler: the report is not a property list");
    return;
  }
  const platform::Status saved = platform::savePlistFile(m_outputPath, document.value());
  if (!saved.isOk()) {
    platform::logText("SystemProfiler: " + saved.message());
    return;
  }
  const auto written = platform::loadPlistArray(m_outputPath);
  if (!written.isOk()) return;
  m_OS = lastOsVersion(written.value());
}

std::optional<std::string> SystemProfiler::getOSName() const {
  if (m_OS.empty()) return std::nullopt;
  return m_OS;
}
