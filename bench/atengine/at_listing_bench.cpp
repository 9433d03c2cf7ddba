// Cost of decoding a message listing (+CMGL) and a phonebook listing (+CPBR), with the parameter
// text prepared as the parser leaves it: each entry's values, a comma and its data line in double
// quotes (for +CMGL), entries joined by ";". The argument is the number of entries; the records
// hold 130 messages and 300 phonebook entries, so longer listings are cut.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "atengine/at_decoders.h"

namespace {

// A 140-octet SMS-DELIVER as hexadecimal text, the size a full single message takes.
std::string pduText(int seed) {
  std::string pdu = "07919471060040340410D041E110F7F80000";
  while (pdu.size() < 2 * 140) pdu += "0123456789ABCDEF"[(seed + pdu.size()) % 16];
  return pdu;
}

std::string cmglParameters(int entries) {
  std::string text;
  for (int i = 1; i <= entries; ++i) {
    if (i > 1) text += ';';
    text += std::to_string(i) + ",1,,140,\"" + pduText(i) + "\"";
  }
  return text;
}

std::string cpbrParameters(int entries) {
  std::string text;
  for (int i = 1; i <= entries; ++i) {
    if (i > 1) text += ';';
    text += std::to_string(i) + ",\"+4917012345" + std::to_string(i % 100) +
            "\",145,\"Contact number " + std::to_string(i) + "\"";
  }
  return text;
}

void runListing(benchmark::State& state, AtDecoder decoder, const std::string& parameters) {
  auto res = std::make_unique<_BK_AT_RES_T>();
  auto msg = std::make_unique<_BK_AT_RES_MSG_T>();
  std::memset(msg.get(), 0, sizeof *msg);
  std::memcpy(msg->strResParas, parameters.data(),
              std::min(parameters.size(), sizeof msg->strResParas - 1));
  for (auto _ : state) {
    res->CmdType = kCmdTypeSet;
    res->ParaLen = 0;
    decoder(res.get(), msg.get());
    benchmark::DoNotOptimize(res->Paras[0]);
  }
  state.counters["entries"] = static_cast<double>(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * parameters.size()));
}

void BM_CmglListing(benchmark::State& state) {
  runListing(state, Parse_Cmgl_Res, cmglParameters(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CmglListing)
    ->Arg(32)
    ->Arg(65)
    ->Arg(130)
    ->Arg(260)
    ->Arg(520)
    ->Unit(benchmark::kMicrosecond);

void BM_CpbrListing(benchmark::State& state) {
  runListing(state, Parse_Cpbr_Res, cpbrParameters(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CpbrListing)
    ->Arg(75)
    ->Arg(150)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
