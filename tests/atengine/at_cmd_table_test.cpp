#include "atengine/at_cmd_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "atengine/at_decoders.h"
#include "atengine/at_encoders.h"
#include "atengine/router_decoders.h"
#include "atengine/router_encoders.h"

namespace {

struct ExpectedRow {
  std::uint16_t cmdId;
  std::string_view name;
  AtEncoder encoder;
  AtDecoder decoder;
};

// The protocol vocabulary, row by row, as the modem knows it.
const std::vector<ExpectedRow> kExpectedRows = {
    {0x0001, "", Make_Null_Cmd, Parse_Null_Res},
    {0x0002, "$QCPWRDN", Make_Pwroff_Cmd, Parse_Pwroff_Res},
    {0x0003, "+CSCS", Make_Cscs_Cmd, Parse_Cscs_Rsp},
    {0x0101, "+CGSMS", Make_Cgsms_Cmd, Parse_Cgsms_Res},
    {0x0102, "+CSMS", Make_Csms_Cmd, Parse_Csms_Res},
    {0x0103, "+CPMS", Make_Cpms_Cmd, Parse_Cpms_Res},
    {0x0104, "+CMGF", Make_Cmgf_Cmd, Parse_Cmgf_Res},
    {0x0105, "+CSCA", Make_Csca_Cmd, Parse_Csca_Res},
    {0x0106, "+CMGL", Make_Cmgl_Cmd, Parse_Cmgl_Res},
    {0x0107, "+CMGR", Make_Cmgr_Cmd, Parse_Cmgr_Res},
    {0x0108, "+CMGS", Make_Cmgs_Cmd, Parse_Cmgs_Res},
    {0x0109, "+CMSS", Make_Cmss_Cmd, Parse_Cmss_Res},
    {0x010A, "+CMGW", Make_Cmgw_Cmd, Parse_Cmgw_Res},
    {0x010B, "+CMGD", Make_Cmgd_Cmd, Parse_Cmgd_Res},
    {0x010C, "+CSMP", Make_Csmp_Cmd, Parse_Csmp_Res},
    {0x010D, "+CSDH", Make_Csdh_Cmd, Parse_Csdh_Res},
    {0x010E, "+CNMI", Make_Cnmi_Cmd, Parse_Cnmi_Res},
    {0x010F, "+CNMA", Make_Cnma_Cmd, Parse_Cnma_Res},
    {0x0110, "+CMTI", nullptr, Parse_Cmti_Res},
    {0x0111, "+CIMI", Make_Cimi_Cmd, Parse_Cimi_Res},
    {0x0112, "+CDSI", nullptr, Parse_Cdsi_Res},
    {0x0113, "+CBM", nullptr, Parse_CBM_Res},
    {0x0201, "+CPBS", Make_Cpbs_Cmd, Parse_Cpbs_Res},
    {0x0202, "+CPBR", Make_Cpbr_Cmd, Parse_Cpbr_Res},
    {0x0203, "+CPBF", Make_Cpbf_Cmd, Parse_Cpbf_Res},
    {0x0204, "+CPBW", Make_Cpbw_Cmd, Parse_Cpbw_Res},
    {0x0205, "+ZUSIM", Make_Zusim_Cmd, Parse_Zusim_Res},
    {0x0206, "+ZCPBR", Make_Zcpbr_Cmd, Parse_Zcpbr_Res},
    {0x0207, "+ZCPBW", Make_Zcpbw_Cmd, Parse_Zcpbw_Res},
    {0x0208, "+ZCPBM", Make_ZCPBM_Cmd, Parse_ZCPBM_Rsp},
    {0x0301, "+CPIN", Make_Cpin_Cmd, Parse_Cpin_Res},
    {0x0302, "+CPWD", Make_Cpwd_Cmd, Parse_Cpwd_Res},
    {0x0303, "+CGDCONT", Make_Cgdcont_Cmd, Parse_Cgdcont_Res},
    {0x0304, "+IPR", Make_Ipr_Cmd, Parse_Ipr_Res},
    {0x0401, "D", Make_D_Cmd, Parse_D_Res},
    {0x0402, "H E1", Make_He1_Cmd, Parse_He1_Res},
    {0x0403, "+CHUP", Make_Chup_Cmd, Parse_Chup_Res},
    {0x0404, "A", Make_A_Cmd, Parse_A_Res},
    {0x0405, "L", Make_L_Cmd, Parse_L_Res},
    {0x0406, "CRC", Make_Crc_Cmd, Parse_Crc_Res},
    {0x0407, "RING", nullptr, Parse_Ring_Res},
    {0x0408, "HANGUP", nullptr, Parse_Hangup_Res},
    {0x0409, "+VTS", Make_Vts_Cmd, Parse_Vts_Res},
    {0x040A, "ANSWER", nullptr, Parse_Answer_Res},
    {0x040B, "CHUPR", nullptr, Parse_Chupr_Res},
    {0x040C, "STOPRING", nullptr, Parse_Stopring_Res},
    {0x040D, "H", Make_H_Cmd, Parse_H_Res},
    {0x040E, "+CRING", nullptr, Parse_CRing_Res},
    {0x0411, "D", Make_VCD_Cmd, Parse_VCD_Res},
    {0x0412, "VOICE NO CARRIER ", nullptr, Parse_Null_Res},
    {0x0413, "VOICE CONNECT", nullptr, Parse_Null_Res},
    {0x0501, "+ZPCB", Make_Zpcb_Cmd, Parse_Zpcb_Res},
    {0x0502, "+ZDIAG", Make_Zdiag_Cmd, Parse_Zdiag_Res},
    {0x0503, "+ZDATA", Make_Zdata_Cmd, Parse_Zdata_Res},
    {0x0504, "+ZSDP", Make_Zsdp_Cmd, Parse_Zsdp_Res},
    {0x0505, "+ZSWV", Make_Zswv_Cmd, Parse_Zswv_Res},
    {0x0506, "+ZSCA", Make_Zsca_Cmd, Parse_Zsca_Res},
    {0x0507, "+ZDON", Make_Zdon_Cmd, Parse_Zdon_Res},
    {0x0508, "+ZDNT", Make_Zdnt_Cmd, Parse_Zdnt_Res},
    {0x0509, "+ZSNT", Make_Zsnt_Cmd, Parse_Zsnt_Res},
    {0x050A, "+ZRST", Make_Zrst_Cmd, Parse_Zrst_Res},
    {0x050B, "+ZPAS", Make_Zpas_Cmd, Parse_Zpas_Res},
    {0x050C, "+ZIMSI", Make_Zimsi_Cmd, Parse_Zimsi_Res},
    {0x050D, "+ZTXP", Make_Ztxp_Cmd, Parse_Ztxp_Res},
    {0x050E, "+ZCRS", Make_Zcrs_Cmd, Parse_Zcrs_Res},
    {0x050F, "+ZCIN", Make_ZCIN_Cmd, Parse_Zcin_Res},
    {0x0510, "+ZSAF", Make_Zsaf_Cmd, Parse_Zsaf_Res},
    {0x0511, "+CLCK", Make_Clck_Cmd, Parse_Clck_Res},
    {0x0512, "+CMUT", Make_Cmut_Cmd, Parse_Cmut_Res},
    {0x0513, "+CLIP", Make_Clip_Cmd, Parse_Clip_Res},
    {0x0514, "+CLVL", Make_Clvl_Cmd, Parse_Clvl_Res},
    {0x0515, "+ZECC", Make_Zecc_Cmd, Parse_Zecc_Res},
    {0x0516, "+ZFTM", Make_Zftm_Cmd, Parse_Zftm_Res},
    {0x0517, "+COPS", Make_Cops_Cmd, Parse_Cops_Res},
    {0x0518, "+CLCC", Make_Clcc_Cmd, Parse_Clcc_Res},
    {0x0519, "+CMVL", Make_Cmvl_Cmd, Parse_Cmvl_Res},
    {0x051A, "+ZDET", Make_Zdet_Cmd, Parse_Zdet_Res},
    {0x051B, "+ZDETR", nullptr, Parse_Zdetr_Res},
    {0x051C, "+ZUSIMR", nullptr, Parse_Zusimr_Res},
    {0x051D, "+ZPASR", nullptr, Parse_Zpasr_Res},
    {0x051E, "+ZDONR", nullptr, Parse_Zdonr_Res},
    {0x051F, "+ZCSM", nullptr, Parse_Zcsm_Res},
    {0x0520, "+ZOPRT", Make_Zoprt_Cmd, Parse_Zoprt_Res},
    {0x0521, "+ZCLAS", nullptr, Parse_Zclas_Res},
    {0x0522, "+ZSTOPT", Make_Zstopt_Cmd, Parse_Zstopt_Res},
    {0x0523, "+ZSTART", Make_Zstart_Cmd, Parse_Zstart_Res},
    {0x0524, "+ZSMSD", Make_Zsmsd_Cmd, Parse_Zsmsd_Res},
    {0x0525, "+CUSD", Make_CUSD_Cmd, Parse_CUSD_Rsp},
    {0x0526, "+ZBANDI", Make_ZBANDI_Cmd, Parse_ZBANDI_Rsp},
    {0x0527, "+ZCDRUN", Make_Zcdrun_Cmd, Parse_Zcdrun_Res},
    {0x0529, "+CBST", Make_CBST_Cmd, Parse_CBST_Res},
    {0x0536, "+ZCSPOWER", Make_Zcspower_Cmd, Parse_Zcspower_Rsp},
    {0x0538, "+CRSM", Make_Crsm_Cmd, Parse_Crsm_Res},
    {0x053A, "+ZMSN", Make_ZMSN_Cmd, Parse_ZMSN_Rsp},
    {0x053B, "+CREG", Make_CREG_Cmd, Parse_CREG_Rsp},
    {0x0601, "+CSQ", Make_Csq_Cmd, Parse_Csq_Res},
    {0x0602, "+GMR", Make_Gmr_Cmd, Parse_Gmr_Res},
    {0x0603, "+ZRSSI", Make_Zrssi_Cmd, Parse_Zrssi_Res},
    {0x0604, "+CGSN", Make_Cgsn_Cmd, Parse_Cgsn_Res},
    {0x0605, "+ZPINPUK", Make_Zpinpuk_Cmd, Parse_Zpinpuk_Res},
    {0x0608, "+CGMM", Make_Cgmm_Cmd, Parse_Cgmm_Res},
    {0x060A, "+CNUM", Make_Cnum_Cmd, Parse_Cnum_Res},
    {0x060B, "+ZVN", Make_ZVN_Cmd, Parse_ZVN_Res},
    {0x0701, "+ZSTM", Make_Zstm_Cmd, Parse_Zstm_Res},
    {0x0702, "+ZSTI", nullptr, Parse_Zsti_Res},
    {0x0703, "+ZSELM", Make_Zselm_Cmd, Parse_Zselm_Res},
    {0x0704, "+ZSELI", Make_Zseli_Cmd, Parse_Zseli_Res},
    {0x0705, "+ZSMSR", nullptr, Parse_Zsmsr_Res},
    {0x0706, "+ZDIST", nullptr, Parse_Zdist_Res},
    {0x0707, "+ZBK", Make_Zbk_Cmd, Parse_Zbk_Res},
    {0x0708, "+ZEND", nullptr, Parse_Zend_Res},
    {0x0709, "+ZPSTM", nullptr, Parse_Zpstm_Res},
    {0x070A, "+ZGINP", nullptr, Parse_Zginp_Res},
    {0x070B, "+ZINPR", Make_Zinpr_Cmd, Parse_Zinpr_Res},
    {0x070C, "+ZGINK", nullptr, Parse_Zgink_Res},
    {0x070D, "+ZINKR", Make_Zinkr_Cmd, Parse_Zinkr_Res},
    {0x070E, "+ZDISTR", Make_Zdistr_Cmd, Parse_Zdistr_Res},
    {0x0801, "+APDHCP", Make_APDHCP_Cmd, Parse_APDHCP_Res},
    {0x0802, "+APUPNP", Make_APUPNP_Cmd, Parse_APUPNP_Res},
    {0x0803, "+APWIFION", Make_APWIFION_Cmd, Parse_APWIFION_Res},
    {0x0804, "+APWIFIST", Make_APWIFIST_Cmd, Parse_APWIFIST_Res},
    {0x0805, "+APWIFIAU", Make_APWIFIAU_Cmd, Parse_APWIFIAU_Res},
    {0x0806, "+APWIFISH", Make_APWIFISH_Cmd, Parse_APWIFISH_Res},
    {0x0807, "+APWIFIW", Make_APWIFIW_Cmd, Parse_APWIFIW_Res},
    {0x0808, "+APFWFILTON", Make_APFWFILTON_Cmd, Parse_APFWFILTON_Res},
    {0x0809, "+APFWFILTW", Make_APFWFILTW_Cmd, Parse_APFWFILTW_Res},
    {0x080A, "+APFWFILTR", Make_APFWFILTR_Cmd, Parse_APFWFILTR_Res},
    {0x080B, "+APFWSERON", Make_APFWSERON_Cmd, Parse_APFWSERON_Res},
    {0x080C, "+APFWSERW", Make_APFWSERW_Cmd, Parse_APFWSERW_Res},
    {0x080D, "+APFWSERR", Make_APFWSERR_Cmd, Parse_APFWSERR_Res},
    {0x080E, "+APFWDMZ", Make_APFWDMZ_Cmd, Parse_APFWDMZ_Res},
    {0x080F, "+ZRESTORE", Make_ZRESTORE_Cmd, Parse_ZRESTORE_Res},
    {0x0811, "+ZCBC", Make_ZCBC_Cmd, Parse_ZCBC_Res},
    {0x0812, "+ZWANSTP", Make_ZWANSTP_Cmd, Parse_ZWANSTP_Res},
    {0x0813, "+ZWANCNT", Make_ZWANCNT_Cmd, Parse_ZWANCNT_Res},
    {0x0814, "+ZBDATAST", Make_ZBDATAST_Cmd, Parse_ZBDATAST_Res},
    {0x0815, "+ZBODATA", Make_ZBODATA_Cmd, Parse_ZBODATA_Res},
    {0x0816, "+APWPSON", Make_APWPSON_Cmd, Parse_APWPSON_Res},
    {0x0817, "+APWPSST", Make_APWPSST_Cmd, Parse_APWPSST_Res},
};

TEST(AtCmdTable, EveryRowExactly) {
  ASSERT_EQ(AtCmdTable.size(), kExpectedRows.size());
  for (std::size_t i = 0; i < kExpectedRows.size(); ++i) {
    const ExpectedRow& want = kExpectedRows[i];
    SCOPED_TRACE(testing::Message() << "row " << i << " CmdID 0x" << std::hex << want.cmdId);
    const AtCmdRow& row = AtCmdTable[i];
    EXPECT_EQ(row.CmdID, want.cmdId);
    EXPECT_EQ(row.nameText(), want.name);
    EXPECT_EQ(row.name[want.name.size()], '\0');
    EXPECT_EQ(row.encoder, want.encoder);
    EXPECT_EQ(row.decoder, want.decoder);
    EXPECT_NE(row.decoder, nullptr);
  }
}

TEST(AtCmdTable, LookupByIdFindsEveryRow) {
  for (const ExpectedRow& want : kExpectedRows) {
    SCOPED_TRACE(testing::Message() << "CmdID 0x" << std::hex << want.cmdId);
    const AtCmdRow* row = findAtCmdById(want.cmdId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameText(), want.name);
    EXPECT_EQ(row->encoder, want.encoder);
  }
  EXPECT_EQ(findAtCmdById(0x0000), nullptr);
  EXPECT_EQ(findAtCmdById(0x040F), nullptr);  // a gap in the calls group
  EXPECT_EQ(findAtCmdById(0x0810), nullptr);  // a gap in the router group
  EXPECT_EQ(findAtCmdById(0xFFFF), nullptr);
}

TEST(AtCmdTable, IdsAreUniqueAndNamesUniqueExceptDial) {
  std::set<std::uint16_t> ids;
  std::set<std::string> names;
  for (const AtCmdRow& row : AtCmdTable) {
    EXPECT_TRUE(ids.insert(row.CmdID).second) << std::hex << row.CmdID;
    const bool fresh = names.insert(std::string(row.nameText())).second;
    EXPECT_TRUE(fresh || row.CmdID == 0x0411) << row.nameText();
  }
}

TEST(AtCmdTable, LookupByNameFindsEveryRowButTheVideoDial) {
  for (const ExpectedRow& want : kExpectedRows) {
    if (want.cmdId == 0x0411) {
      continue;
    }
    SCOPED_TRACE(want.name);
    const AtCmdRow* row = findAtCmdByName(want.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CmdID, want.cmdId);
  }
}

TEST(AtCmdTable, DialNameYieldsVoiceDialWhileIdYieldsVideoDial) {
  ASSERT_NE(findAtCmdByName("D"), nullptr);
  EXPECT_EQ(findAtCmdByName("D")->CmdID, 0x0401);
  ASSERT_NE(findAtCmdById(0x0411), nullptr);
  EXPECT_EQ(findAtCmdById(0x0411)->nameText(), "D");
  EXPECT_EQ(findAtCmdById(0x0411)->encoder, &Make_VCD_Cmd);
}

TEST(AtCmdTable, NameLookupIsExact) {
  struct Miss {
    const char* label;
    std::string_view name;
  };
  const Miss misses[] = {
      {"no trailing blank", "VOICE NO CARRIER"},
      {"two trailing blanks", "VOICE NO CARRIER  "},
      {"lower case", "+csq"},
      {"prefix of a name", "+CS"},
      {"longer than a name", "+CSQX"},
      {"without the plus", "CSQ"},
      {"ringback is no row", "RINGBACK"},
  };
  for (const Miss& m : misses) {
    SCOPED_TRACE(m.label);
    EXPECT_EQ(findAtCmdByName(m.name), nullptr);
  }
  ASSERT_NE(findAtCmdByName("VOICE NO CARRIER "), nullptr);
  EXPECT_EQ(findAtCmdByName("VOICE NO CARRIER ")->CmdID, 0x0412);
  // The empty name of the bare attention command is found only by an empty name.
  ASSERT_NE(findAtCmdByName(""), nullptr);
  EXPECT_EQ(findAtCmdByName("")->CmdID, 0x0001);
}

}  // namespace
