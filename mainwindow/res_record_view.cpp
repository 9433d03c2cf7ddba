#include "mainwindow/res_record_view.h"

namespace resview {

std::size_t paraLength(const _BK_AT_RES_T& res) {
  const std::size_t len = res.ParaLen;
  return len < sizeof(res.Paras) ? len : sizeof(res.Paras);
}

std::string leadingText(const _BK_AT_RES_T& res) {
  const char* start = reinterpret_cast<const char*>(res.Paras);
  return std::string(start, strnlen(start, paraLength(res)));
}

std::optional<std::string> bytes(const _BK_AT_RES_T& res, std::size_t n) {
  if (n > paraLength(res)) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(res.Paras), n);
}

}  // namespace resview
