// Result records of the SIM toolkit answers and notices (layout rules as in at_res_paras.h).
#pragma once

#include <cstdint>

struct [[gnu::packed, gnu::aligned(4)]] _AT_STKMENUITEM_PARA_T {
  std::int32_t index;  // the number sent back with +ZSELM or +ZSELI
  char itemText[48];
};
static_assert(sizeof(_AT_STKMENUITEM_PARA_T) == 52);

inline constexpr int kStkMenuMaxItems = 20;

// +ZSTM, +ZSTI and +ZPSTM.
struct [[gnu::packed, gnu::aligned(4)]] _AT_ZSTM_EXEC_RES_PARA_T {
  char stkTitle[512];
  std::int32_t count;  // as the modem states it, not the number of items read
  _AT_STKMENUITEM_PARA_T stkMenuItem[kStkMenuMaxItems];
};
static_assert(sizeof(_AT_ZSTM_EXEC_RES_PARA_T) == 1556);

// +ZSMSR.
struct [[gnu::packed]] AtZsmsrNotifyRes {
  char text[512];
};
static_assert(sizeof(AtZsmsrNotifyRes) == 512);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZDIST_NOTIFY_RES_PARA_T {
  std::int32_t value;
  char text[512];
};
static_assert(sizeof(_AT_ZDIST_NOTIFY_RES_PARA_T) == 516);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZGINP_NOTIFY_RES_PARA_T {
  char title[512];
  std::int32_t responseFormat;
  std::int32_t maxLenOfInput;
  std::int32_t minLenOfInput;
};
static_assert(sizeof(_AT_ZGINP_NOTIFY_RES_PARA_T) == 524);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZGINK_NOTIFY_RES_PARA_T {
  char title[512];
  std::int32_t responseFormat;
};
static_assert(sizeof(_AT_ZGINK_NOTIFY_RES_PARA_T) == 516);
