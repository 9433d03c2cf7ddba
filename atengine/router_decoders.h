// Decoders of the router group 0x08 of AtCmdTable.
#pragma once

#include "atengine/at_line.h"

int Parse_APDHCP_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APUPNP_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APWIFION_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APWIFIST_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APWIFIAU_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APWIFISH_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APWIFIW_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APFWFILTON_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APFWFILTW_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APFWFILTR_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APFWSERON_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APFWSERW_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APFWSERR_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APFWDMZ_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_ZRESTORE_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_ZCBC_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_ZWANSTP_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_ZWANCNT_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_ZBDATAST_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_ZBODATA_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APWPSON_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
int Parse_APWPSST_Res(_BK_AT_RES_T* res, _BK_AT_RES_MSG_T* msg);
