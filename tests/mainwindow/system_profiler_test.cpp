#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "mainwindow/SystemProfiler.h"
#include "mainwindow/system_report.h"
#include "platform/paths.h"
#include "platform/plist_file.h"
#include "platform/testing/temp_dir.h"

namespace {

using platform::PlistValue;

std::string softwareReport(const std::string& firstVersion, const std::string& lastVersion,
                           const std::string& padding = "") {
  PlistValue::Array items;
  items.push_back(PlistValue::dict({{"os_version", PlistValue::string(firstVersion)}}));
  items.push_back(PlistValue::dict({{"kernel_version", PlistValue::string("Linux 6.1")}}));
  items.push_back(PlistValue::dict({{"os_version", PlistValue::string(lastVersion)}}));
  return platform::plistToXml(PlistValue::array({
      PlistValue::dict({{"_dataType", PlistValue::string("SPPCIDataType")},
                        {"_padding", PlistValue::string(padding)}}),
      PlistValue::dict({{"_items", PlistValue::array(std::move(items))}}),
  }));
}

class SystemProfilerTest : public ::testing::Test {
 protected:
  std::string output() const { return m_dir.file("SystemInfomation.xml"); }
  SystemProfiler profilerOver(const std::optional<std::string>& report) {
    return SystemProfiler(
        [this, report] {
          ++m_runs;
          return report;
        },
        output());
  }

  platform::TempDir m_dir;
  int m_runs = 0;
};

TEST_F(SystemProfilerTest, KeepsTheLastOsVersionOfTheReport) {
  const SystemProfiler profiler = profilerOver(softwareReport("Old 1", "Debian 12"));
  EXPECT_EQ(profiler.getOSName(), "Debian 12");
  const auto written = platform::loadPlistArray(output());
  ASSERT_TRUE(written.isOk());
  EXPECT_EQ(written.value(), platform::parsePlist(softwareReport("Old 1", "Debian 12")).value());
}

TEST_F(SystemProfilerTest, FailuresWriteNothingAndKeepNoVersion) {
  struct Case {
    const char* name;
    std::optional<std::string> report;
  };
  const Case cases[] = {
      {"collector failed", std::nullopt},
      {"not XML", std::string("os_version Debian")},
      {"cut XML", softwareReport("A", "B").substr(0, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SystemProfiler profiler = profilerOver(c.report);
    EXPECT_EQ(profiler.getOSName(), std::nullopt);
    EXPECT_FALSE(platform::fileExists(output()));
  }
}

TEST_F(SystemProfilerTest, AnUnwritableFileKeepsNoVersion) {
  const SystemProfiler profiler([] { return std::optional<std::string>(softwareReport("A", "B")); },
                                m_dir.file("missing/SystemInfomation.xml"));
  EXPECT_EQ(profiler.getOSName(), std::nullopt);
}

TEST_F(SystemProfilerTest, ReportIsTakenUpToTheBufferSize) {
  const std::size_t base = softwareReport("A", "Exact").size();
  const std::size_t fill = SystemProfiler::kReportBufferBytes - base;
  const std::string exact = softwareReport("A", "Exact", std::string(fill, 'x'));
  ASSERT_EQ(exact.size(), SystemProfiler::kReportBufferBytes);
  EXPECT_EQ(profilerOver(exact).getOSName(), "Exact");

  // Twenty bytes more push the closing tags past the buffer.
  const std::string longer = softwareReport("A", "Longer", std::string(fill + 20, 'x'));
  EXPECT_EQ(profilerOver(longer).getOSName(), std::nullopt);
}

TEST_F(SystemProfilerTest, SharedProfilerIsTakenOnce) {
  if (gSystemProfiler != nullptr) GTEST_SKIP() << "taken earlier in this process by another test";
  platform::ScopedEnv data("LINKDESK_DATA_DIR", m_dir.path().c_str());
  SystemProfiler& first = SystemProfiler::shareSystemProfiler();
  EXPECT_EQ(gSystemProfiler, &first);
  ASSERT_TRUE(platform::fileExists(output()));
  std::filesystem::remove(output());
  EXPECT_EQ(&SystemProfiler::shareSystemProfiler(), &first);
  EXPECT_FALSE(platform::fileExists(output()));
}

TEST(SystemReportTest, CollectsPciDevicesAndTheSystem) {
  platform::TempDir root;
  std::filesystem::create_directories(root.file("pci/0000:00:1f.0"));
  std::filesystem::create_directories(root.file("pci/0000:00:02.0"));
  root.write("pci/0000:00:02.0/vendor", "0x8086\n");
  root.write("pci/0000:00:02.0/device", "0x0046\n");
  root.write("pci/0000:00:02.0/class", "0x030000\n");
  std::filesystem::create_directories(root.file("drivers/i915"));
  std::filesystem::create_directory_symlink(root.file("drivers/i915"),
                                            root.file("pci/0000:00:02.0/driver"));
  root.write("os-release", "NAME=Debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");

  const auto report =
      platform::parsePlist(collectSystemReport({root.file("pci"), root.file("os-release")}));
  ASSERT_TRUE(report.isOk());
  const PlistValue::Array& sections = *report.value().asArray();
  ASSERT_EQ(sections.size(), 2u);
  const PlistValue::Array& pci = *sections[0].find("_items")->asArray();
  ASSERT_EQ(pci.size(), 2u);
  EXPECT_EQ(pci[0], PlistValue::dict({{"_name", PlistValue::string("0000:00:02.0")},
                                      {"sppci_vendor-id", PlistValue::string("0x8086")},
                                      {"sppci_device-id", PlistValue::string("0x0046")},
                                      {"sppci_class", PlistValue::string("0x030000")},
                                      {"sppci_driver", PlistValue::string("i915")}}));
  EXPECT_EQ(pci[1], PlistValue::dict({{"_name", PlistValue::string("0000:00:1f.0")}}));
  EXPECT_EQ(*sections[1].find("_dataType")->asString(), "SPSoftwareDataType");
  const PlistValue& software = sections[1].find("_items")->asArray()->at(0);
  EXPECT_EQ(*software.find("os_version")->asString(), "Debian GNU/Linux 12 (bookworm)");
  EXPECT_NE(software.find("kernel_version"), nullptr);
}

TEST(SystemReportTest, MissingSourcesLeaveTheirPartsOut) {
  platform::TempDir root;
  const auto report =
      platform::parsePlist(collectSystemReport({root.file("none"), root.file("none")}));
  ASSERT_TRUE(report.isOk());
  EXPECT_TRUE(report.value().asArray()->at(0).find("_items")->asArray()->empty());
  EXPECT_EQ(report.value().asArray()->at(1).find("_items")->asArray()->at(0).find("os_version"),
            nullptr);
}

}  // namespace
