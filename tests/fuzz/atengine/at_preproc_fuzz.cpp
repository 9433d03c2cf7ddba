// Fuzzes the response pre-processing functions and the bounded scanner on arbitrary text, each
// on a buffer of exactly the size it is given, so any write past it is a sanitizer report.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "atengine/at_res_preproc.h"
#include "atengine/at_scanner.h"

namespace {

// A heap buffer of `size` bytes holding text (cut to fit) and its NUL.
std::vector<char> bufferOf(const std::string& text, std::size_t size) {
  std::vector<char> buffer(size, 'x');
  const std::size_t length = std::min(text.size(), size - 1);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), buffer.begin());
  buffer[length] = '\0';
  return buffer;
}

void scanAll(std::string_view text, std::string_view format) {
  std::int32_t a = 0, b = 0, c = 0;
  char small[5];
  char large[64];
  AtScan(text, format, {&a, atText(small), &b, atText(large), AtScanChar{&c}, &a, atText(small)});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::size_t bufferSize = input.ConsumeIntegralInRange<std::size_t>(1, 4096);
  const std::string format = input.ConsumeRandomLengthString(32);
  const std::string text = input.ConsumeRemainingBytesAsString();

  std::vector<char> line = bufferOf(text, bufferSize);
  PreProc_Res_ParaLine(line);
  Restore_String_Para(line);
  scanAll(std::string_view(line.data()), format);
  scanAll(text, format);
  scanAll(text, "%d %d %32s %d %354s");

  std::vector<char> list = bufferOf(text, bufferSize);
  PreProc_Res_ParaLineEx(list);
  auto items = std::make_unique<_AT_RES_PARA_LIST_T>();
  PreProc_Res_ParaList(items.get(), std::string_view(list.data()));
  PreProc_Res_ParaList(items.get(), text);  // appending to a filled list stays within 300
  if (items->count < 0 || items->count > kParaListMaxItems) __builtin_trap();

  std::vector<std::uint8_t> bytes(bufferSize % 64);
  const int written = String2Bytes(text, bytes, static_cast<int>(text.size()));
  if (written < 0 || static_cast<std::size_t>(written) > bytes.size()) __builtin_trap();
  return 0;
}
