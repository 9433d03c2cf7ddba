// The command line an encoder fills and the parsed response a decoder reads, and the signatures
// of both kinds of function that AtCmdTable names.
#pragma once

#include <cstdint>

#include "atengine/at_records.h"

struct [[gnu::packed]] _BK_AT_CMD_LINE_T {
  char Prefix[3];    // "AT"
  char Name[20];     // the row's name, "" for the bare attention command
  char Suffix[3];    // "", "=", "?" or "=?" by CmdType
  char Paras[2048];  // parameter text written by the encoder
};
static_assert(sizeof(_BK_AT_CMD_LINE_T) == 2074);

struct [[gnu::packed]] _BK_AT_RES_MSG_T {
  std::uint8_t Result;       // result code found so far
  char Name[20];             // first named line or event word, at most 19 characters
  char strResParas[102400];  // gathered parameter text
};
static_assert(sizeof(_BK_AT_RES_MSG_T) == 102421);

// Both return 0 or -1; the callers in the engine ignore the value.
using AtEncoder = int (*)(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
using AtDecoder = int (*)(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
