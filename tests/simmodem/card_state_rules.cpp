// The card the run command's simulated modem holds: LINKDESK_SIM_CARD=pin (or puk, absent) in
// the environment locks it that way; unset, the card is ready. The PIN is 1234, the PUK 12345678.
#include <cstdlib>
#include <string>

#include "tests/simmodem/sim_modem.h"

namespace simmodem {

SIMMODEM_RULE_SET(card_state) {
  const char* card = std::getenv("LINKDESK_SIM_CARD");
  if (card == nullptr) return;
  const std::string state(card);
  if (state == "pin" || state == "puk" || state == "absent") modem.setState("sim", state);
}

}  // namespace simmodem
