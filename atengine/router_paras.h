// Parameter records of the router commands. The encoders read them and the decoders fill the same
// records from read answers, so a router page reads its settings in the form it writes them.
// Layout rules as in at_res_paras.h: int32 fields on multiples of 4 bytes, explicit gaps.
#pragma once

#include <cstdint>

struct [[gnu::packed, gnu::aligned(4)]] _AT_APDHCP_CMD_PARA_T {
  char ip[32];
  char mask[32];
  std::int32_t dhcp_enable;
  std::int32_t lease;
  char start_ip[32];
  char end_ip[32];
};
static_assert(sizeof(_AT_APDHCP_CMD_PARA_T) == 136);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APUPNP_CMD_PARA_T {
  std::int32_t on;
};
static_assert(sizeof(_AT_APUPNP_CMD_PARA_T) == 4);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APWIFION_CMD_PARA_T {
  std::int32_t on;
};
static_assert(sizeof(_AT_APWIFION_CMD_PARA_T) == 4);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APWIFIST_CMD_PARA_T {
  std::int32_t apmode;
  char ssid[35];
  char channel[10];
  std::uint8_t reserved1[3];
  std::int32_t hidessid;
  char rate[10];
  std::uint8_t reserved2[2];
};
static_assert(sizeof(_AT_APWIFIST_CMD_PARA_T) == 68);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APWIFIAU_CMD_PARA_T {
  std::int32_t aumode;
  std::int32_t maxnum;
};
static_assert(sizeof(_AT_APWIFIAU_CMD_PARA_T) == 8);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APWIFISH_CMD_PARA_T {
  std::int32_t shmode;
  std::int32_t keyindex;
  char key1[35];
  char key2[35];
  char key3[35];
  char key4[35];
  std::int32_t keymodel1;
  std::int32_t keymodel2;
  std::int32_t keymodel3;
  std::int32_t keymodel4;
};
static_assert(sizeof(_AT_APWIFISH_CMD_PARA_T) == 164);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APWIFIW_CMD_PARA_T {
  std::int32_t wpamode;
  std::int32_t encryption;
  char key[128];
};
static_assert(sizeof(_AT_APWIFIW_CMD_PARA_T) == 136);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APFWFILTON_CMD_PARA_T {
  std::int32_t enable;
  std::int32_t policy;
};
static_assert(sizeof(_AT_APFWFILTON_CMD_PARA_T) == 8);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APFWFILTW_CMD_PARA_T {
  std::int32_t op;  // 0 add, 1 edit, 2 delete
  std::int32_t index;
  std::int32_t protocol;
  std::int32_t action;
  char name[35];
  char destip[32];
  char srcip[32];
  std::uint8_t reserved1[1];
  std::int32_t destportbegin;
  std::int32_t destportend;
  std::int32_t srcportbegin;
  std::int32_t srcportend;
  char mac[32];
};
static_assert(sizeof(_AT_APFWFILTW_CMD_PARA_T) == 164);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APFWFILTR_SET_CMD_PARA_T {
  std::int32_t index;  // rule to read
};
static_assert(sizeof(_AT_APFWFILTR_SET_CMD_PARA_T) == 4);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APFWSERON_CMD_PARA_T {
  std::int32_t enable;
};
static_assert(sizeof(_AT_APFWSERON_CMD_PARA_T) == 4);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APFWSERW_CMD_PARA_T {
  std::int32_t op;  // 0 add, 1 edit, 2 delete
  std::int32_t index;
  char ip[32];
  std::int32_t portstart;
  std::int32_t portend;
  std::int32_t protocol;
  char name[35];
  std::uint8_t reserved1[1];
};
static_assert(sizeof(_AT_APFWSERW_CMD_PARA_T) == 88);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APFWSERR_SET_CMD_PARA_T {
  std::int32_t index;  // server entry to read
};
static_assert(sizeof(_AT_APFWSERR_SET_CMD_PARA_T) == 4);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APFWDMZ_CMD_PARA_T {
  std::int32_t enable;
  char ip[32];
};
static_assert(sizeof(_AT_APFWDMZ_CMD_PARA_T) == 36);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZRESTORE_CMD_PARA_T {
  std::int32_t value;
};
static_assert(sizeof(_AT_ZRESTORE_CMD_PARA_T) == 4);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZCBC_CMD_PARA_T {
  std::int32_t status;
  std::int32_t level;  // percent
};
static_assert(sizeof(_AT_ZCBC_CMD_PARA_T) == 8);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZWANSTP_SET_CMD_PARA_T {
  char op[20];
  std::int32_t index;
  std::int32_t isdefault;
  std::int32_t vendor;
  char profile[31];
  char apn[31];
  char apnsetting[8];
  char dialnumber[31];
  char authtype[10];
  char user[31];
  char password[31];
  char pdptype[4];
  char pdpsetting[8];
  char pdpaddress[16];
  char dnstype[8];
  char primdns[16];
  char secdns[16];
  std::uint8_t reserved1[3];
};
static_assert(sizeof(_AT_ZWANSTP_SET_CMD_PARA_T) == 276);

// +ZWANSTP execute: a text sent verbatim; also the +ZWANSTP read answer.
struct [[gnu::packed]] AtZwanstpText {
  char value[32];
};
static_assert(sizeof(AtZwanstpText) == 32);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZWANCNT_SET_CMD_PARA_T {
  std::int32_t value;
};
static_assert(sizeof(_AT_ZWANCNT_SET_CMD_PARA_T) == 4);

// +ZWANCNT read answer.
struct [[gnu::packed, gnu::aligned(4)]] AtZwancntReadRes {
  std::int32_t state;
  std::int32_t value2;
};
static_assert(sizeof(AtZwancntReadRes) == 8);

struct [[gnu::packed, gnu::aligned(4)]] _AT_ZBDATAST_CMD_PARA_T {
  std::int32_t seconds;  // connection time
  std::int32_t extra1;
  std::int32_t extra2;
  char extratext1[32];
  char extratext2[32];
  std::int32_t kbytes;  // data volume
};
static_assert(sizeof(_AT_ZBDATAST_CMD_PARA_T) == 80);

// Answer of +ZBODATA (the command itself takes a one-byte record).
struct [[gnu::packed, gnu::aligned(4)]] _AT_ZBODATA_CMD_PARA_T {
  std::int32_t value1;
  std::int32_t value2;
  std::int32_t value3;
};
static_assert(sizeof(_AT_ZBODATA_CMD_PARA_T) == 12);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APWPSON_CMD_PARA_T {
  std::int32_t on;
};
static_assert(sizeof(_AT_APWPSON_CMD_PARA_T) == 4);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APWPSST_CMD_PARA_T {
  std::int32_t mode;  // 0 PIN, 1 push button
  char pin[10];
  std::uint8_t reserved1[2];
  std::int32_t authmode;
  std::int32_t encrypttype;
  std::int32_t defaultkeyindex;
  char key[128];
};
static_assert(sizeof(_AT_APWPSST_CMD_PARA_T) == 156);

// +APFWFILTR answer: the ports come before protocol and action here.
struct [[gnu::packed, gnu::aligned(4)]] _AT_APFWFILTR_SET_RES_PARA_T {
  std::int32_t index;
  char name[35];
  char destip[32];
  char srcip[32];
  std::uint8_t reserved1[1];
  std::int32_t destportbegin;
  std::int32_t destportend;
  std::int32_t srcportbegin;
  std::int32_t srcportend;
  std::int32_t protocol;
  std::int32_t action;
  char mac[32];
};
static_assert(sizeof(_AT_APFWFILTR_SET_RES_PARA_T) == 160);

struct [[gnu::packed, gnu::aligned(4)]] _AT_APFWSERR_SET_RES_PARA_T {
  std::int32_t index;
  char name[35];
  char ip[32];
  std::uint8_t reserved1[1];
  std::int32_t portstart;
  std::int32_t portend;
  std::int32_t protocol;
};
static_assert(sizeof(_AT_APFWSERR_SET_RES_PARA_T) == 84);
