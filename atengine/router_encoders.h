// Encoders of the router group 0x08 of AtCmdTable.
#pragma once

#include "atengine/at_line.h"

int Make_APDHCP_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APUPNP_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APWIFION_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APWIFIST_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APWIFIAU_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APWIFISH_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APWIFIW_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APFWFILTON_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APFWFILTW_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APFWFILTR_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APFWSERON_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APFWSERW_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APFWSERR_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APFWDMZ_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_ZRESTORE_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_ZCBC_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_ZWANSTP_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_ZWANCNT_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_ZBDATAST_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_ZBODATA_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APWPSON_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
int Make_APWPSST_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd);
