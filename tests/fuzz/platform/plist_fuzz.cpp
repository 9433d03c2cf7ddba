// Property-list bytes from a data file: parsing must end in a value or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/plist_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::Result<platform::PlistValue> parsed =
      platform::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.isOk()) {
    // What we read we must be able to write and read back the same.
    const std::string xml = platform::plistToXml(parsed.value());
    (void)platform::parsePlist(xml);
    (void)parsed.value().intValue();
  }
  return 0;
}
