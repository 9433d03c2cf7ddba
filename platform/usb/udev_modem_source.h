// Supported modems found over libudev: enumeration at start, then a monitor thread that waits on
// the udev socket beside a cancel event and posts each relevant event to the run loop. A modem
// counts as arrived when the tty of its AT interface appears, and as removed when its USB device
// goes. $LINKDESK_VIRTUAL_MODEM=<AT port path> adds one supported modem whose AT port is that
// path (the simulated modem): it arrives when the path leads to a device and leaves when it no
// longer does, looked at every second; after its line was lost, only a device other than the
// lost one (or the path gone and back) counts as its return.
//
// Threads: start() and calloutPaths() on the main thread; the listener is called there too.
#pragma once

#include <libudev.h>
#include <sys/types.h>

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/cancel_event.h"
#include "platform/timer_group.h"
#include "platform/usb/usb_modem_source.h"
#include "platform/usb/usb_modem_table.h"

namespace platform {

class UdevModemSource : public UsbModemSource {
 public:
  explicit UdevModemSource(UsbModemTable table);
  ~UdevModemSource() override;

  int start(UsbModemListener* listener) override;
  std::vector<std::string> calloutPaths() const override;
  void lineLost(const std::string& path) override;

  static constexpr std::int64_t kVirtualWatchMs = 1000;

 private:
  struct UdevDeleter {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_monitor* m) const { udev_monitor_unref(m); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
    void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
  };

  // The USB device of a tty that is the AT port of a supported modem, or null.
  udev_device* atPortUsbDevice(udev_device* tty) const;
  const UsbModemModel* modelOf(udev_device* usbDevice) const;
  void handle(udev_device* device);
  void watch();
  void checkVirtualPort();

  UsbModemTable m_table;
  std::string m_virtualPort;
  UsbModemListener* m_listener = nullptr;
  std::unique_ptr<udev, UdevDeleter> m_udev;
  std::unique_ptr<udev_monitor, UdevDeleter> m_monitor;
  std::set<std::string> m_present;  // USB device paths of the modems reported, main thread
  // The virtual modem, main thread: whether it was reported, and the device whose line was lost.
  bool m_virtualReported = false;
  std::optional<std::pair<dev_t, ino_t>> m_virtualLost;
  TimerGroup m_timers;  // the virtual modem's watch
  CancelEvent m_stop;
  std::thread m_thread;
};

}  // namespace platform
