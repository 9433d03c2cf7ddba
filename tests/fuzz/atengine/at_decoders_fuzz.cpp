// Calls each decoder directly on arbitrary parameter text, for every CmdType, and checks that the
// record it leaves stays within Paras.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "atengine/at_decoders.h"
#include "atengine/router_decoders.h"

namespace {

constexpr AtDecoder kDecoders[] = {
    Parse_Null_Res,      Parse_Pwroff_Res,    Parse_Cscs_Rsp,       Parse_Cgsms_Res,
    Parse_Csms_Res,      Parse_Cpms_Res,      Parse_Cmgf_Res,       Parse_Csca_Res,
    Parse_Cmgl_Res,      Parse_Cmgr_Res,      Parse_Cmgs_Res,       Parse_Cmss_Res,
    Parse_Cmgw_Res,      Parse_Cmgd_Res,      Parse_Csmp_Res,       Parse_Csdh_Res,
    Parse_Cnmi_Res,      Parse_Cnma_Res,      Parse_Cmti_Res,       Parse_Cimi_Res,
    Parse_Cdsi_Res,      Parse_CBM_Res,       Parse_Cpbs_Res,       Parse_Cpbr_Res,
    Parse_Cpbf_Res,      Parse_Cpbw_Res,      Parse_Zusim_Res,      Parse_Zcpbr_Res,
    Parse_Zcpbw_Res,     Parse_ZCPBM_Rsp,     Parse_Cpin_Res,       Parse_Cpwd_Res,
    Parse_Cgdcont_Res,   Parse_Ipr_Res,       Parse_D_Res,          Parse_He1_Res,
    Parse_Chup_Res,      Parse_A_Res,         Parse_L_Res,          Parse_Crc_Res,
    Parse_Ring_Res,      Parse_Hangup_Res,    Parse_Vts_Res,        Parse_Answer_Res,
    Parse_Chupr_Res,     Parse_Stopring_Res,  Parse_H_Res,          Parse_CRing_Res,
    Parse_VCD_Res,       Parse_Zpcb_Res,      Parse_Zdiag_Res,      Parse_Zdata_Res,
    Parse_Zsdp_Res,      Parse_Zswv_Res,      Parse_Zsca_Res,       Parse_Zdon_Res,
    Parse_Zdnt_Res,      Parse_Zsnt_Res,      Parse_Zrst_Res,       Parse_Zpas_Res,
    Parse_Zimsi_Res,     Parse_Ztxp_Res,      Parse_Zcrs_Res,       Parse_Zcin_Res,
    Parse_Zsaf_Res,      Parse_Clck_Res,      Parse_Cmut_Res,       Parse_Clip_Res,
    Parse_Clvl_Res,      Parse_Zecc_Res,      Parse_Zftm_Res,       Parse_Cops_Res,
    Parse_Clcc_Res,      Parse_Cmvl_Res,      Parse_Zdet_Res,       Parse_Zdetr_Res,
    Parse_Zusimr_Res,    Parse_Zpasr_Res,     Parse_Zdonr_Res,      Parse_Zcsm_Res,
    Parse_Zoprt_Res,     Parse_Zclas_Res,     Parse_Zstopt_Res,     Parse_Zstart_Res,
    Parse_Zsmsd_Res,     Parse_CUSD_Rsp,      Parse_ZBANDI_Rsp,     Parse_Zcdrun_Res,
    Parse_CBST_Res,      Parse_Zcspower_Rsp,  Parse_Crsm_Res,       Parse_ZMSN_Rsp,
    Parse_CREG_Rsp,      Parse_Csq_Res,       Parse_Gmr_Res,        Parse_Zrssi_Res,
    Parse_Cgsn_Res,      Parse_Zpinpuk_Res,   Parse_Cgmm_Res,       Parse_Cnum_Res,
    Parse_ZVN_Res,       Parse_Zstm_Res,      Parse_Zsti_Res,       Parse_Zselm_Res,
    Parse_Zseli_Res,     Parse_Zsmsr_Res,     Parse_Zdist_Res,      Parse_Zbk_Res,
    Parse_Zend_Res,      Parse_Zpstm_Res,     Parse_Zginp_Res,      Parse_Zinpr_Res,
    Parse_Zgink_Res,     Parse_Zinkr_Res,     Parse_Zdistr_Res,     Parse_APDHCP_Res,
    Parse_APUPNP_Res,    Parse_APWIFION_Res,  Parse_APWIFIST_Res,   Parse_APWIFIAU_Res,
    Parse_APWIFISH_Res,  Parse_APWIFIW_Res,   Parse_APFWFILTON_Res, Parse_APFWFILTW_Res,
    Parse_APFWFILTR_Res, Parse_APFWSERON_Res, Parse_APFWSERW_Res,   Parse_APFWSERR_Res,
    Parse_APFWDMZ_Res,   Parse_ZRESTORE_Res,  Parse_ZCBC_Res,       Parse_ZWANSTP_Res,
    Parse_ZWANCNT_Res,   Parse_ZBDATAST_Res,  Parse_ZBODATA_Res,    Parse_APWPSON_Res,
    Parse_APWPSST_Res,
};

}  // namespace

// Two decoders trace their parameter text to standard output; keep the fuzz log small.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::FILE* sink = std::freopen("/dev/null", "w", stdout);
  (void)sink;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto which = input.ConsumeIntegralInRange<std::size_t>(0, std::size(kDecoders) - 1);
  const auto cmdType = input.ConsumeIntegralInRange<std::uint8_t>(0, 5);
  const bool fillWhole = input.ConsumeBool();
  const std::string text = input.ConsumeRemainingBytesAsString();

  static auto res = std::make_unique<_BK_AT_RES_T>();
  static auto msg = std::make_unique<_BK_AT_RES_MSG_T>();
  std::memset(res.get(), 0, sizeof *res);
  res->CmdType = cmdType;
  // Either a terminated text, or an area filled to the last byte with no NUL at all.
  std::memset(msg.get(), fillWhole ? 'A' : 0, sizeof *msg);
  std::memcpy(msg->strResParas, text.data(), std::min(text.size(), sizeof msg->strResParas - 1));
  kDecoders[which](res.get(), msg.get());
  if (res->ParaLen > sizeof res->Paras) __builtin_trap();
  return 0;
}
