#include "platform/usb/udev_modem_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/log.h"
#include "platform/run_loop.h"

namespace platform {
namespace {

std::uint32_t hexAttr(udev_device* device, const char* name) {
  const char* value = udev_device_get_sysattr_value(device, name);
  return value == nullptr ? 0xFFFFFFFFu
                          : static_cast<std::uint32_t>(std::strtoul(value, nullptr, 16));
}

bool nodeExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

// The device a path leads to (through a link), or nullopt when it leads nowhere.
std::optional<std::pair<dev_t, ino_t>> deviceAt(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) {
    return std::nullopt;
  }
  return std::make_pair(info.st_rdev, info.st_ino);
}

}  // namespace

UdevModemSource::UdevModemSource(UsbModemTable table) : m_table(std::move(table)) {
  if (const char* path = std::getenv("LINKDESK_VIRTUAL_MODEM"); path != nullptr) {
    m_virtualPort = path;
  }
}

UdevModemSource::~UdevModemSource() {
  m_stop.signal();
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

const UsbModemModel* UdevModemSource::modelOf(udev_device* usbDevice) const {
  if (usbDevice == nullptr) {
    return nullptr;
  }
  return m_table.find(hexAttr(usbDevice, "idVendor"), hexAttr(usbDevice, "idProduct"));
}

udev_device* UdevModemSource::atPortUsbDevice(udev_device* tty) const {
  udev_device* usbDevice = udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_device");
  udev_device* interface =
      udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_interface");
  const UsbModemModel* model = modelOf(usbDevice);
  if (model == nullptr || interface == nullptr ||
      static_cast<int>(hexAttr(interface, "bInterfaceNumber")) != model->atInterface) {
    return nullptr;
  }
  return usbDevice;
}

int UdevModemSource::start(UsbModemListener* listener) {
  m_listener = listener;
  m_udev.reset(udev_new());
  if (!m_udev) {
    logLine("ERR: Couldn't create a master IOKit Port(%08x)\n", 0);
    return -1;
  }
  logLine("Looking for devices matching vendor ID=%x and product ID=%x\n", 0xfff0u, 0x0001u);
  m_monitor.reset(udev_monitor_new_from_netlink(m_udev.get(), "udev"));
  if (!m_monitor ||
      udev_monitor_filter_add_match_subsystem_devtype(m_monitor.get(), "tty", nullptr) < 0 ||
      udev_monitor_filter_add_match_subsystem_devtype(m_monitor.get(), "usb", "usb_device") < 0 ||
      udev_monitor_enable_receiving(m_monitor.get()) < 0) {
    logLine("Can't create a USB matching dictionary\n");
    m_monitor.reset();
  }

  if (!m_virtualPort.empty()) {
    if (nodeExists(m_virtualPort)) {
      m_virtualReported = true;
      m_listener->deviceArrived();
    }
    m_timers.start(kVirtualWatchMs, true, [this] { checkVirtualPort(); });
  }
  std::unique_ptr<udev_enumerate, UdevDeleter> enumerate(udev_enumerate_new(m_udev.get()));
  udev_enumerate_add_match_subsystem(enumerate.get(), "tty");
  udev_enumerate_scan_devices(enumerate.get());
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get())) {
    std::unique_ptr<udev_device, UdevDeleter> tty(
        udev_device_new_from_syspath(m_udev.get(), udev_list_entry_get_name(entry)));
    if (udev_device* usbDevice = tty ? atPortUsbDevice(tty.get()) : nullptr) {
      logEvent("Device added");
      m_present.insert(udev_device_get_syspath(usbDevice));
      m_listener->deviceArrived();
    }
  }
  if (!m_monitor) {
    return 0;
  }
  m_thread = std::thread([this] { watch(); });
  return 1;
}

void UdevModemSource::watch() {
  const int fd = udev_monitor_get_fd(m_monitor.get());
  for (;;) {
    if (waitReadable(fd, {m_stop.fd()}, -1) != WaitResult::kReady) {
      return;
    }
    udev_device* raw = udev_monitor_receive_device(m_monitor.get());
    if (raw == nullptr) {
      continue;
    }
    RunLoop::current().post([this, raw] {
      std::unique_ptr<udev_device, UdevDeleter> device(raw);
      handle(device.get());
    });
  }
}

void UdevModemSource::handle(udev_device* device) {
  const char* action = udev_device_get_action(device);
  const char* subsystem = udev_device_get_subsystem(device);
  if (action == nullptr || subsystem == nullptr) {
    return;
  }
  const std::string_view what(action);
  if (what == "add" && std::strcmp(subsystem, "tty") == 0) {
    if (udev_device* usbDevice = atPortUsbDevice(device)) {
      logEvent("Device added");
      m_present.insert(udev_device_get_syspath(usbDevice));
      m_listener->deviceArrived();
    }
  } else if (what == "remove" && std::strcmp(subsystem, "usb") == 0) {
    if (m_present.erase(udev_device_get_syspath(device)) != 0) {
      logEvent("Device removed.");
      m_listener->deviceRemoved();
    }
  }
}

void UdevModemSource::lineLost(const std::string& path) {
  if (path.empty() || path != m_virtualPort || !m_virtualReported) {
    return;
  }
  m_virtualReported = false;
  m_virtualLost = deviceAt(m_virtualPort);
}

void UdevModemSource::checkVirtualPort() {
  const std::optional<std::pair<dev_t, ino_t>> device = deviceAt(m_virtualPort);
  if (!device) {
    m_virtualLost.reset();  // gone: whatever comes next is a return
    if (m_virtualReported) {
      m_virtualReported = false;
      logEvent("Device removed.");
      m_listener->deviceRemoved();
    }
    return;
  }
  if (!m_virtualReported && device != m_virtualLost) {
    m_virtualReported = true;
    m_virtualLost.reset();
    logEvent("Device added");
    m_listener->deviceArrived();
  }
}

// Listed in the table's order of modems, so that with several modems attached the last path of
// each kind belongs to the last modem of the table that has one.
std::vector<std::string> UdevModemSource::calloutPaths() const {
  std::vector<std::string> paths;
  if (nodeExists(m_virtualPort)) {
    paths.push_back(m_virtualPort);
  }
  if (!m_udev) {
    return paths;
  }
  std::vector<std::pair<std::size_t, std::string>> found;
  std::unique_ptr<udev_enumerate, UdevDeleter> enumerate(udev_enumerate_new(m_udev.get()));
  udev_enumerate_add_match_subsystem(enumerate.get(), "tty");
  udev_enumerate_scan_devices(enumerate.get());
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get())) {
    std::unique_ptr<udev_device, UdevDeleter> tty(
        udev_device_new_from_syspath(m_udev.get(), udev_list_entry_get_name(entry)));
    const UsbModemModel* model =
        tty ? modelOf(udev_device_get_parent_with_subsystem_devtype(tty.get(), "usb", "usb_device"))
            : nullptr;
    if (model == nullptr) {
      continue;
    }
    const auto order = static_cast<std::size_t>(model - m_table.models().data());
    udev_list_entry* link = nullptr;
    udev_list_entry_foreach(link, udev_device_get_devlinks_list_entry(tty.get())) {
      found.emplace_back(order, udev_list_entry_get_name(link));
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [order, path] : found) {
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace platform
