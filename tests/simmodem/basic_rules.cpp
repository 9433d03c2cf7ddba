// The commands every session starts with: attention, echo, identity, signal, power and the
// message prompts.
#include "tests/simmodem/sim_modem.h"

namespace simmodem {

SIMMODEM_RULE_SET(basic) {
  modem.onReply("AT", ok());
  modem.on("ATE0", [](SimModem& m, const std::string&) {
    m.setEcho(false);
    return Reply{ok(), nullptr};
  });
  modem.on("ATE1", [](SimModem& m, const std::string&) {
    m.setEcho(true);
    return Reply{ok(), nullptr};
  });
  modem.onReply("AT+CGMI", ok({"SIMMODEM"}));
  modem.onReply("AT+CGMM", ok({"SIM-1"}));
  modem.onReply("AT+CGMR", ok({"SIM-1.0"}));
  modem.onReply("AT+CGSN", ok({"001010123456789"}));
  modem.on("AT+CSQ", [](SimModem& m, const std::string&) {
    return Reply{ok({"+CSQ: " + m.state("csq", "20,99")}), nullptr};
  });
  modem.onPrefix("AT+ZOPRT=", [](SimModem& m, const std::string& line) {
    m.setState("zoprt", line.substr(9));
    return Reply{ok(), nullptr};
  });
  const auto prompt = [](std::string name) {
    return [name](SimModem&, const std::string&) {
      return Reply{"\r\n> ", [name](SimModem& m, const std::string&) {
                     const int index = std::stoi(m.state("nextIndex", "0"));
                     m.setState("nextIndex", std::to_string(index + 1));
                     return ok({name + ": " + std::to_string(index)});
                   }};
    };
  };
  modem.onPrefix("AT+CMGS=", prompt("+CMGS"));
  modem.onPrefix("AT+CMGW=", prompt("+CMGW"));
}

}  // namespace simmodem
