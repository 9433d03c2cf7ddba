#include "datacard/SimFileParser.h"

#include "datacard/DatacardLog.h"
#include "datacard/SimAlphaId.h"

namespace {

constexpr int kSpdiListTag = 0x80;
constexpr int kFillerEntry = 0xFFFFFF;

}  // namespace

std::string decodeBCDNumber(HexTextReader& cursor) {
  std::string number;
  if (cursor.atEnd()) return number;
  const int length = cursor.getchar();
  const int npi = cursor.getchar();
  dcmLog("NPI =%x", npi);
  for (int i = 1; i < length && !cursor.atEnd(); ++i) number += cursor.getsemioctex();
  dcmLog("BCD Number(MSISDN) = %s", number.c_str());
  return number;
}

std::vector<std::string> decodeSpPLMNList(HexTextReader& cursor) {
  std::vector<std::string> list;
  if (cursor.remaining() < 3) return list;
  const std::size_t end = cursor.position() + 2 * static_cast<std::size_t>(cursor.getchar());
  while (cursor.position() < end && cursor.remaining() >= 6) {
    if (cursor.peektriple() == kFillerEntry) break;
    list.push_back(cursor.getsemi_triple());
  }
  return list;
}

std::string parseEfMsisdn(std::string_view hex) {
  if (hex.empty()) return {};
  HexTextReader cursor(hex);
  decodeAlphaId(cursor);
  if (cursor.atEnd()) return {};
  return decodeBCDNumber(cursor);
}

std::optional<EfSpn> parseEfSpn(std::string_view hex) {
  if (hex.empty()) return std::nullopt;
  HexTextReader cursor(hex);
  EfSpn spn;
  spn.displayCondition = cursor.getchar();
  if (!cursor.atEnd()) spn.name = decodeAlphaId(cursor);
  return spn;
}

std::vector<std::string> parseEfSpdi(std::string_view hex) {
  HexTextReader cursor(hex);
  bool found = false;
  while (!cursor.atEnd() && !found) found = cursor.getchar() == kSpdiListTag;
  if (!found || cursor.atEnd()) return {};
  return decodeSpPLMNList(cursor);
}
