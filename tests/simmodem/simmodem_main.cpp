// The simulated modem as a program: prints the link to its port (standard output, for scripts)
// and the port itself (standard error), then answers until killed.
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "tests/simmodem/sim_modem.h"

int main() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  simmodem::LinkedSimModem modem;
  if (modem.portPath().empty() || modem.linkPath().empty()) {
    std::fprintf(stderr, "simmodem: cannot create the pseudo-terminal or its link\n");
    return 1;
  }
  std::printf("%s\n", modem.linkPath().c_str());
  std::fflush(stdout);
  std::fprintf(stderr, "simmodem: port %s, link %s\n", modem.portPath().c_str(),
               modem.linkPath().c_str());
  int received = 0;
  sigwait(&signals, &received);
  return 0;
}
