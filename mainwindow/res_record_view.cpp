#include "mainwindow/res_record_view.h"

#include <cstring>

namespace resview {

std::size_t paraLength(const _BK_AT_RES_T& res) {
  const std::size_t len = res.ParaLen;
  return len < sizeof(res.Paras) ? len : sizeof(res.Paras);
}

std::optional<std::string> text(const _BK_AT_RES_T& res, Field field) {
  if (field.offset + field.size > paraLength(res)) return std::nullopt;
  const char* start = reinterpret_cast<const char*>(res.Paras) + field.offset;
  return std::string(start, strnlen(start, field.size));
}

std::optional<std::int32_t> int32At(const _BK_AT_RES_T& res, std::size_t index) {
  const std::size_t offset = index * sizeof(std::int32_t);
  if (offset + sizeof(std::int32_t) > paraLength(res)) return std::nullopt;
  std::int32_t value = 0;
  std::memcpy(&value, res.Paras + offset, sizeof(value));
  return value;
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
