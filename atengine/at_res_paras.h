// Result records of the message, phonebook and PIN answers, as the decoders leave them in the
// Paras of a _BK_AT_RES_T. Fixed layouts: each int32 lies on a multiple of 4 bytes, the gaps are
// explicit, and the size is checked. Records holding an int32 are also declared 4-aligned, so
// that the decoders may read straight into their fields.
#pragma once

#include <cstdint>

// One int32 answers (+CMGF read: mode, +CMGW: index, +ZUSIM test: value, +IPR read: rate, and
// the one-number reads of the other groups).
struct [[gnu::packed, gnu::aligned(4)]] AtIntRes {
  std::int32_t value;
};
static_assert(sizeof(AtIntRes) == 4);

// +CSMS set: services supported.
struct [[gnu::packed, gnu::aligned(4)]] AtCsmsSetRes {
  std::int32_t mt;
  std::int32_t mo;
  std::int32_t bm;
};
static_assert(sizeof(AtCsmsSetRes) == 12);

// +CPMS set: used and total of the three storages.
struct [[gnu::packed, gnu::aligned(4)]] AtCpmsSetRes {
  std::int32_t used1;
  std::int32_t total1;
  std::int32_t used2;
  std::int32_t total2;
  std::int32_t used3;
  std::int32_t total3;
};
static_assert(sizeof(AtCpmsSetRes) == 24);

struct [[gnu::packed, gnu::aligned(4)]] _AT_CPMS_READ_RES_PARA_T {
  char mem1[12];
  std::int32_t used1;
  std::int32_t total1;
  char mem2[12];
  std::int32_t used2;
  std::int32_t total2;
  char mem3[12];
  std::int32_t used3;
  std::int32_t total3;
};
static_assert(sizeof(_AT_CPMS_READ_RES_PARA_T) == 60);

struct [[gnu::packed]] _AT_CSCA_READ_RES_PARA_T {
  char sca[36];
  char tosca[36];
};
static_assert(sizeof(_AT_CSCA_READ_RES_PARA_T) == 72);

struct [[gnu::packed, gnu::aligned(4)]] _AT_RES_SMSITEM_T {
  std::int32_t index;
  std::int32_t stat;
  char alpha[36];
  std::int32_t length;
  char pdu[354];
  std::uint8_t reserved[2];
};
static_assert(sizeof(_AT_RES_SMSITEM_T) == 404);

inline constexpr int kCmglMaxItems = 130;

struct [[gnu::packed, gnu::aligned(4)]] _AT_CMGL_SET_RES_PARA_T {
  std::int32_t count;
  _AT_RES_SMSITEM_T smslist[kCmglMaxItems];
};
static_assert(sizeof(_AT_CMGL_SET_RES_PARA_T) == 52524);

struct [[gnu::packed, gnu::aligned(4)]] _AT_CMGR_SET_RES_PARA_T {
  std::int32_t stat;
  char alpha[36];
  std::int32_t length;
  char pdu[704];
};
static_assert(sizeof(_AT_CMGR_SET_RES_PARA_T) == 748);

// +CMGS and +CMSS.
struct [[gnu::packed, gnu::aligned(4)]] _AT_CMGS_SET_RES_PARA_T {
  std::int32_t mr;
  char ackpdu[504];
};
static_assert(sizeof(_AT_CMGS_SET_RES_PARA_T) == 508);

// +CNMI read.
struct [[gnu::packed, gnu::aligned(4)]] AtCnmiReadRes {
  std::int32_t mode;
  std::int32_t mt;
  std::int32_t bm;
  std::int32_t ds;
  std::int32_t bfr;
};
static_assert(sizeof(AtCnmiReadRes) == 20);

// +CMTI and +CDSI.
struct [[gnu::packed, gnu::aligned(4)]] _AT_CMTI_NOTIFY_RES_PARA_T {
  char mem[12];
  std::int32_t index;
};
static_assert(sizeof(_AT_CMTI_NOTIFY_RES_PARA_T) == 16);

struct [[gnu::packed]] _AT_CIMI_EXEC_RES_PARA_T {
  char IMSI[36];
};
static_assert(sizeof(_AT_CIMI_EXEC_RES_PARA_T) == 36);

struct [[gnu::packed, gnu::aligned(4)]] _AT_CBM_NOTIFY_RES_PARA_T {
  std::int32_t length;
  char pdu[704];  // the cell broadcast page as hexadecimal text
};
static_assert(sizeof(_AT_CBM_NOTIFY_RES_PARA_T) == 708);

struct [[gnu::packed, gnu::aligned(4)]] _AT_RES_PBITEM_T {
  std::int32_t index;
  char number[44];
  std::int32_t type;
  char text[120];
};
static_assert(sizeof(_AT_RES_PBITEM_T) == 172);

inline constexpr int kPhonebookMaxItems = 300;

// +CPBR and +CPBF.
struct [[gnu::packed, gnu::aligned(4)]] _AT_CPBR_SET_RES_PARA_T {
  std::int32_t count;
  _AT_RES_PBITEM_T items[kPhonebookMaxItems];
};
static_assert(sizeof(_AT_CPBR_SET_RES_PARA_T) == 51604);

struct [[gnu::packed, gnu::aligned(4)]] _AT_CPBR_TEST_RES_PARA_T {
  std::int32_t first;
  std::int32_t last;
  std::int32_t nlength;
  std::int32_t tlength;
};
static_assert(sizeof(_AT_CPBR_TEST_RES_PARA_T) == 16);

struct [[gnu::packed, gnu::aligned(4)]] _AT_RES_ZPBITEM_T {
  std::int32_t index;
  char number[44];
  char name[64];
  char number2[44];
  char number3[44];
  char email[132];
};
static_assert(sizeof(_AT_RES_ZPBITEM_T) == 332);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZCPBR_SET_RES_PARA_T {
  std::int32_t count;
  _AT_RES_ZPBITEM_T items[kPhonebookMaxItems];
};
static_assert(sizeof(_AT_ZCPBR_SET_RES_PARA_T) == 99604);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZCPBR_TEST_RES_PARA_T {
  std::int32_t first;
  std::int32_t last;
  std::int32_t length1;
  std::int32_t length2;
  std::int32_t length3;
  std::int32_t length4;
  std::int32_t length5;
};
static_assert(sizeof(_AT_ZCPBR_TEST_RES_PARA_T) == 28);

struct [[gnu::packed]] _AT_CPIN_READ_RES_PARA_T {
  char code[20];  // the PIN state text
};
static_assert(sizeof(_AT_CPIN_READ_RES_PARA_T) == 20);
