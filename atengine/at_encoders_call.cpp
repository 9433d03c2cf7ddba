// Encoders of group 0x04 (calls). Each returns 0 when it wrote its parameters (or has none to
// write) and -1 when it refused the record and wrote nothing. A refused dial record also makes
// the command line generator fail, so that no bare "ATD" reaches the modem.
#include <string_view>

#include "atengine/at_cmd_paras.h"
#include "atengine/at_encoders.h"
#include "atengine/at_param_text.h"

namespace {

// Dial modifiers of ITU-T V.250 §6.3.1 and the GSM supplementary-service characters; nothing
// else may reach a D command.
constexpr std::string_view kDialCharacters = "0123456789*#+ABCDabcdPpTtWw,!@";
// DTMF tones of 3GPP TS 27.007 §C.2.11 (+VTS).
constexpr std::string_view kDtmfCharacters = "0123456789*#ABCD";

bool isDialString(std::string_view number) {
  return !number.empty() && number.find_first_not_of(kDialCharacters) == std::string_view::npos;
}

int encodeDial(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd, std::string_view terminator) {
  const auto paras = takeParaRecord<_AT_D_EXEC_CMD_PARA_T>(cmd, kCmdTypeExecute);
  if (!paras) {
    return -1;
  }
  const std::optional<std::string_view> number = fieldText(paras->number);
  if (!number || !isDialString(*number)) {
    return -1;
  }
  return AtParamText().literal(*number).literal(terminator).writeTo(line);
}

}  // namespace

int Make_He1_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_Chup_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_A_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }
int Make_H_Cmd(_BK_AT_CMD_LINE_T*, const _BK_AT_CMD_T*) { return 0; }

// The trailing ";" makes the dial a voice call.
int Make_D_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeDial(line, cmd, ";");
}

int Make_VCD_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeDial(line, cmd, "");
}

// ATL takes its loudness straight behind the letter.
int Make_L_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeExecute);
}

int Make_Crc_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  return encodeOneValue(line, cmd, kCmdTypeSet);
}

int Make_Vts_Cmd(_BK_AT_CMD_LINE_T* line, const _BK_AT_CMD_T* cmd) {
  const auto tone = takeParaRecord<char>(cmd, kCmdTypeSet);
  if (!tone || kDtmfCharacters.find(*tone) == std::string_view::npos) {
    return -1;
  }
  return AtParamText().literal(std::string_view(&*tone, 1)).writeTo(line);
}
