// Calls the decoder of any command table row directly on arbitrary parameter text, for every
// CmdType, and checks that the record it leaves stays within Paras.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "atengine/at_cmd_table.h"

// Two decoders trace their parameter text to standard output; keep the fuzz log small.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::FILE* sink = std::freopen("/dev/null", "w", stdout);
  (void)sink;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto which = input.ConsumeIntegralInRange<std::size_t>(0, AtCmdTable.size() - 1);
  const auto cmdType = input.ConsumeIntegralInRange<std::uint8_t>(0, 5);
  const bool fillWhole = input.ConsumeBool();
  const std::string text = input.ConsumeRemainingBytesAsString();

  static auto res = std::make_unique<_BK_AT_RES_T>();
  static auto msg = std::make_unique<_BK_AT_RES_MSG_T>();
  std::memset(res.get(), 0, sizeof *res);
  res->CmdType = cmdType;
  // Either a terminated text, or an area filled to the last byte with no NUL at all.
  std::memset(msg.get(), fillWhole ? 'A' : 0, sizeof *msg);
  std::memcpy(msg->strResParas, text.data(), std::min(text.size(), sizeof msg->strResParas - 1));
  AtCmdTable[which].decoder(res.get(), msg.get());
  if (res->ParaLen > sizeof res->Paras) __builtin_trap();
  return 0;
}
