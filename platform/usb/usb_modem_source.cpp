#include "platform/usb/usb_modem_source.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<UsbModemSource*> g_source{nullptr};

}  // namespace

UsbModemSource* UsbModemSource::current() { return g_source.load(); }
void UsbModemSource::setCurrent(UsbModemSource* source) { g_source.store(source); }

}  // namespace platform
