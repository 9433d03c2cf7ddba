// Encode and decode of three typical SMS-SUBMIT PDUs: a full 160-septet GSM message, a
// 153-septet part behind the concatenation header, and a 70-character UCS2 message.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "messaging/codec/pdu_decoder.h"
#include "messaging/codec/pdu_encoder.h"
#include "messaging/codec/ucs2_text.h"

namespace {

SmsRecord baseRecord() {
  SmsRecord record{};
  std::strcpy(record.sca, "+491710760000");
  std::strcpy(record.address, "+4915112345678");
  record.vp = 0xA7;
  return record;
}

SmsRecord gsm160() {
  SmsRecord record = baseRecord();
  for (int i = 0; i < 160; ++i) record.userData[i] = static_cast<std::uint8_t>('a' + i % 26);
  record.dataLen = 160;
  return record;
}

SmsRecord gsm153Part() {
  SmsRecord record = baseRecord();
  const std::uint8_t header[] = {0x05, 0x00, 0x03, 0x42, 0x02, 0x01};
  std::memcpy(record.userData, header, sizeof header);
  for (int i = 0; i < 153; ++i) record.userData[6 + i] = static_cast<std::uint8_t>('A' + i % 26);
  record.udhi = 1;
  record.dataLen = 153;
  return record;
}

SmsRecord ucs2Seventy() {
  SmsRecord record = baseRecord();
  record.dcs = 8;
  std::u16string text;
  for (int i = 0; i < 70; ++i) text += static_cast<char16_t>(0x0410 + i % 32);
  messaging::writeCountPrefixed(record.userData, sizeof record.userData, text);
  return record;
}

template <SmsRecord (*Make)()>
void encodeSubmit(benchmark::State& state) {
  const SmsRecord record = Make();
  char out[401];
  for (auto _ : state) {
    benchmark::DoNotOptimize(EncodePdu_Submit(&record, out, sizeof out));
    benchmark::ClobberMemory();
  }
}

template <SmsRecord (*Make)()>
void decodeSubmit(benchmark::State& state) {
  const SmsRecord source = Make();
  char pdu[401];
  if (EncodePdu_Submit(&source, pdu, sizeof pdu) < 0) {
    state.SkipWithError("encoding the sample failed");
    return;
  }
  const std::string text = pdu;
  SmsRecord record;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecodePdu_Submit(text, &record));
    benchmark::ClobberMemory();
  }
}

BENCHMARK_TEMPLATE(encodeSubmit, gsm160)->Name("EncodeSubmit/Gsm160");
BENCHMARK_TEMPLATE(encodeSubmit, gsm153Part)->Name("EncodeSubmit/Gsm153WithUdh");
BENCHMARK_TEMPLATE(encodeSubmit, ucs2Seventy)->Name("EncodeSubmit/Ucs2Seventy");
BENCHMARK_TEMPLATE(decodeSubmit, gsm160)->Name("DecodeSubmit/Gsm160");
BENCHMARK_TEMPLATE(decodeSubmit, gsm153Part)->Name("DecodeSubmit/Gsm153WithUdh");
BENCHMARK_TEMPLATE(decodeSubmit, ucs2Seventy)->Name("DecodeSubmit/Ucs2Seventy");

}  // namespace
