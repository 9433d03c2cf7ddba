// Every flat decoder of the SMS codec on the same input; the record and buffers are checked by
// ASan, and the counts against what the record can hold.
#include <cstdlib>
#include <cstring>

#include "fuzz_input.h"
#include "messaging/codec/alpha_id.h"
#include "messaging/codec/cell_broadcast.h"
#include "messaging/codec/pdu_decoder.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string pdu = fuzzPduText(data, size);
  SmsRecord record;
  check(DecodePdu_Delivery(pdu, &record) <= 160);
  check(strnlen(record.address, sizeof record.address) < sizeof record.address);
  check(DecodePdu_Submit(pdu, &record) <= 160);
  STATUS_REPORT_PDU(pdu, &record);
  check(Decode_Class0_PDU(pdu, &record) <= 160);
  std::memset(&record, 0, sizeof record);
  check(Decode_BroadCast_PDU(pdu, &record) <= 160);
  std::uint8_t out[161];
  check(dc7BitHexStr2Str(pdu, out, sizeof out, &record, (size & 1) != 0) <= 160);
  std::uint8_t prefixed[2 + 2 * 256];
  Usc2orGSM7toAscDecode(pdu.c_str(), prefixed, sizeof prefixed);
  return 0;
}
