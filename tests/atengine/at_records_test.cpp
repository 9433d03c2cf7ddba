// The two records' byte layout is shared with every module as raw blocks, so each field's offset
// is fixed here at compile time.
#include "atengine/at_records.h"

#include <cstddef>

static_assert(offsetof(_BK_AT_CMD_T, TargetModuleID) == 0);
static_assert(offsetof(_BK_AT_CMD_T, SourceModuleID) == 1);
static_assert(offsetof(_BK_AT_CMD_T, CmdID) == 2);
static_assert(offsetof(_BK_AT_CMD_T, CmdType) == 4);
static_assert(offsetof(_BK_AT_CMD_T, Reserved) == 5);
static_assert(offsetof(_BK_AT_CMD_T, ParaLen) == 8);
static_assert(offsetof(_BK_AT_CMD_T, Paras) == 10);
static_assert(sizeof(_BK_AT_CMD_T::Paras) == 2048);
static_assert(kMaxCmdParaLen == sizeof(_BK_AT_CMD_T::Paras) - 1);

static_assert(offsetof(_BK_AT_RES_T, TargetModuleID) == 0);
static_assert(offsetof(_BK_AT_RES_T, SourceModuleID) == 1);
static_assert(offsetof(_BK_AT_RES_T, CmdID) == 2);
static_assert(offsetof(_BK_AT_RES_T, CmdType) == 4);
static_assert(offsetof(_BK_AT_RES_T, Result) == 5);
static_assert(offsetof(_BK_AT_RES_T, Reserved) == 6);
static_assert(offsetof(_BK_AT_RES_T, ParaLen) == 8);
static_assert(offsetof(_BK_AT_RES_T, Paras) == 12);
static_assert(sizeof(_BK_AT_RES_T::Paras) == 102400);
