// The simulated modem as a program: prints its port's link path and answers until killed.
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
  int received = 0;
  sigwait(&signals, &received);
  return 0;
}
