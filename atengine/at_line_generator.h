// Command line generation: one command record becomes one AT command line, by the command
// table's row for its CmdID and that row's encoder. Plain function, any thread.
#pragma once

#include <cstddef>
#include <span>

#include "atengine/at_records.h"

inline constexpr std::size_t kAtCmdLineSize = 2048;

// Writes "AT", the row's name, the CmdType's suffix ("", "=", "?", "=?"), the parameter text
// and a carriage return into lineText, NUL-terminated, and returns 0.
//
// Returns -1 and leaves lineText empty when cmd is missing, its CmdID has no row, the row has no
// encoder (an unsolicited-only row), CmdType is not 1 to 4 (the abort kind 5 included), the
// line would exceed 2047 characters, or the encoder refused a dial record: a dial without its
// number must never reach the modem. Any other refused record still gives the bare line
// ("AT+CPBW=\r"), whose error answer then reaches the sender.
int Bk_Generate_At_Cmd_Line(std::span<char, kAtCmdLineSize> lineText, const _BK_AT_CMD_T* cmd);
