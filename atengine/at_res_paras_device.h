// Result records of the call, device, network, identity and service answers (layout rules as in
// at_res_paras.h).
#pragma once

#include <cstdint>

// +CLIP notice and RING.
struct [[gnu::packed, gnu::aligned(4)]] _AT_CLIP_NOTIFY_RES_PARA_T {
  char number[36];
  std::int32_t type;
  char subaddr[36];
  std::int32_t satype;
  char alpha[36];
};
static_assert(sizeof(_AT_CLIP_NOTIFY_RES_PARA_T) == 116);

// +CRING.
struct [[gnu::packed]] AtCringRes {
  char calltype[32];
};
static_assert(sizeof(AtCringRes) == 32);

// One text of 68 (+ZPCB read: hardware version, +ZSWV read: software version, +ZDNT read).
struct [[gnu::packed]] AtText68Res {
  char value[68];
};
static_assert(sizeof(AtText68Res) == 68);

// One text of 36 (+ZSCA read, +ZIMSI read).
struct [[gnu::packed]] AtText36Res {
  char value[36];
};
static_assert(sizeof(AtText36Res) == 36);

struct [[gnu::packed]] _AT_ZDON_READ_RES_PARA_T {
  char RPLMN[68];
  char RMCC[36];
  char RMNC[36];
  char HPLMN[68];
  char HMCC[68];
  char HMNC[68];
  char ROAM[36];
};
static_assert(sizeof(_AT_ZDON_READ_RES_PARA_T) == 380);

// +ZSNT read.
struct [[gnu::packed, gnu::aligned(4)]] AtZsntReadRes {
  std::int32_t modePref;
  std::int32_t selMode;
  std::int32_t acqOrder;
};
static_assert(sizeof(AtZsntReadRes) == 12);

struct [[gnu::packed]] _AT_ZPAS_READ_RES_PARA_T {
  char network[68];    // network type text
  char srvdomain[36];  // service domain text
};
static_assert(sizeof(_AT_ZPAS_READ_RES_PARA_T) == 104);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZCIN_READ_RES_PARA_T {
  std::int32_t value1;
  std::int32_t value2;
  char text[68];
  std::int32_t value3;
  std::int32_t value4;
};
static_assert(sizeof(_AT_ZCIN_READ_RES_PARA_T) == 84);

inline constexpr int kZeccMaxNumbers = 16;

struct [[gnu::packed]] _AT_ZECC_READ_RES_PARA_T {
  char eccn[kZeccMaxNumbers][36];  // emergency numbers
};
static_assert(sizeof(_AT_ZECC_READ_RES_PARA_T) == 576);

struct [[gnu::packed, gnu::aligned(4)]] _AT_COPS_READ_RES_PARA_T {
  std::int32_t mode;
  std::int32_t format;
  char oper[68];
};
static_assert(sizeof(_AT_COPS_READ_RES_PARA_T) == 76);

struct [[gnu::packed, gnu::aligned(4)]] _AT_RES_OPERITEM_T {
  std::int32_t stat;
  char lalpha_oper[68];  // long name
  char salpha_oper[20];  // short name
  char numeric_oper[12];
  char nettype[24];  // access technology as text
};
static_assert(sizeof(_AT_RES_OPERITEM_T) == 128);

inline constexpr int kCopsMaxItems = 100;

struct [[gnu::packed, gnu::aligned(4)]] _AT_COPS_TEST_RES_PARA_T {
  std::int32_t count;
  _AT_RES_OPERITEM_T items[kCopsMaxItems];
};
static_assert(sizeof(_AT_COPS_TEST_RES_PARA_T) == 12804);

struct [[gnu::packed, gnu::aligned(4)]] _AT_RES_CALLITEM_T {
  std::int32_t id;
  std::int32_t dir;
  std::int32_t stat;
  std::int32_t mode;
  std::int32_t mpty;
  char number[32];
  std::int32_t type;
  std::int32_t extra1;
  std::int32_t extra2;
};
static_assert(sizeof(_AT_RES_CALLITEM_T) == 64);

inline constexpr int kClccMaxItems = 20;

struct [[gnu::packed, gnu::aligned(4)]] _AT_CLCC_READ_RES_PARA_T {
  std::int32_t count;
  _AT_RES_CALLITEM_T items[kClccMaxItems];
};
static_assert(sizeof(_AT_CLCC_READ_RES_PARA_T) == 1284);

// +ZDETR notice.
struct [[gnu::packed]] AtZdetrNotifyRes {
  char value[24];
};
static_assert(sizeof(AtZdetrNotifyRes) == 24);

struct [[gnu::packed]] _AT_ZPASR_NOTIFY_RES_PARA_T {
  char network[68];
};
static_assert(sizeof(_AT_ZPASR_NOTIFY_RES_PARA_T) == 68);

struct [[gnu::packed]] _AT_ZDONR_NOTIFY_RES_PARA_T {
  char RPLMN[68];
  char RMCC[36];
  char RMNC[36];
  char domain[36];
  char ROAM[36];
};
static_assert(sizeof(_AT_ZDONR_NOTIFY_RES_PARA_T) == 212);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZCSM_NOTIFY_RES_PARA_T {
  std::int32_t value1;
  std::int32_t value2;
  char text[36];
  std::int32_t value3;
};
static_assert(sizeof(_AT_ZCSM_NOTIFY_RES_PARA_T) == 48);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZCLAS_NOTIFY_RES_PARA_T {
  std::int32_t length;
  char pdu[704];
};
static_assert(sizeof(_AT_ZCLAS_NOTIFY_RES_PARA_T) == 708);

// +ZCSPOWER.
struct [[gnu::packed, gnu::aligned(4)]] AtZcspowerRes {
  std::int32_t battery;
  std::int32_t value2;
};
static_assert(sizeof(AtZcspowerRes) == 8);

struct [[gnu::packed, gnu::aligned(4)]] _AT_CRSM_SET_RES_PARA_T {
  std::int32_t sw1;
  std::int32_t sw2;
  char response[128];  // hexadecimal file data
};
static_assert(sizeof(_AT_CRSM_SET_RES_PARA_T) == 136);

// +ZMSN read.
struct [[gnu::packed]] AtZmsnReadRes {
  char value[40];
};
static_assert(sizeof(AtZmsnReadRes) == 40);

struct [[gnu::packed, gnu::aligned(4)]] _AT_CREG_READ_RES_PARA_T {
  std::int32_t n;
  std::int32_t stat;
  char lac[10];
  char ci[10];
};
static_assert(sizeof(_AT_CREG_READ_RES_PARA_T) == 28);

// +CSQ.
struct [[gnu::packed, gnu::aligned(4)]] AtCsqExecRes {
  std::int32_t rssi;
  std::int32_t ber;
};
static_assert(sizeof(AtCsqExecRes) == 8);

// +GMR and +ZVN: the first two blank-separated words of the answer.
struct [[gnu::packed]] _AT_GMR_EXEC_RES_PARA_T {
  char word1[68];
  char word2[68];
};
static_assert(sizeof(_AT_GMR_EXEC_RES_PARA_T) == 136);

// +ZRSSI.
struct [[gnu::packed, gnu::aligned(4)]] AtZrssiExecRes {
  std::int32_t rssi;
  std::int32_t ecio;
  std::int32_t rscp;
};
static_assert(sizeof(AtZrssiExecRes) == 12);

// +CGSN.
struct [[gnu::packed]] AtCgsnExecRes {
  char IMEI[36];
};
static_assert(sizeof(AtCgsnExecRes) == 36);

// +ZPINPUK test: remaining attempts.
struct [[gnu::packed, gnu::aligned(4)]] AtZpinpukTestRes {
  std::int32_t mPIN;
  std::int32_t mPUK;
};
static_assert(sizeof(AtZpinpukTestRes) == 8);

// +CGMM.
struct [[gnu::packed]] AtCgmmExecRes {
  char model[32];
};
static_assert(sizeof(AtCgmmExecRes) == 32);

struct [[gnu::packed]] _AT_CNUM_EXEC_RES_PARA_T {
  char alpha[100];
  char number[48];
};
static_assert(sizeof(_AT_CNUM_EXEC_RES_PARA_T) == 148);
