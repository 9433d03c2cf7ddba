// Token list text from a resources folder: any bytes parse without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/token_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::TokenList list =
      platform::TokenList::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)list.find("STRING_OK_LABEL");
  (void)list.findNumbered(14);
  return 0;
}
