// Our own collector of the computer's profile: the PCI devices from sysfs and the system from
// os-release and uname, as an XML property list of the shape the settings window reads — an
// array of two dictionaries ("_dataType" "SPPCIDataType" and "SPSoftwareDataType"), each with an
// "_items" array; the software item carries "os_version" and "kernel_version". No program is
// run.
//
// Threads: any thread; it only reads files.
#pragma once

#include <string>

struct SystemReportRoots {
  std::string pciDevices = "/sys/bus/pci/devices";
  std::string osRelease = "/etc/os-release";
};

// The report's XML text. A folder or file that cannot be read leaves its part out.
std::string collectSystemReport(const SystemReportRoots& roots = {});
