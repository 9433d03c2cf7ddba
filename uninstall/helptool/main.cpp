// HelpTool: the uninstaller's privileged tool, run as root through pkexec with the one argument
// "-u". It removes what the install put in place and reports on standard output in the line
// protocol the uninstaller follows: its process id first, progress lines, then "oK" or
// "FailUrE <errno>".
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "uninstall/helptool/install_removal.h"

namespace {

// Each line goes out at once: the uninstaller reads them while the tool works.
void say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "-u") != 0) {
    std::fputs("usage: HelpTool -u\n", stderr);
    return 2;
  }
  // Should the uninstaller quit mid-way, the removal still runs to its end.
  std::signal(SIGPIPE, SIG_IGN);
  say("cricket<" + std::to_string(static_cast<long>(getpid())) + ">bat\n");
  const int error =
      helptool::removeInstalled(helptool::installedItems(LINKDESK_INSTALL_PREFIX, ""),
                                [](const std::string& path) { say("removed " + path + "\n"); });
  say(error ? "FailUrE " + std::to_string(error) + "\n" : std::string("oK\n"));
  return error ? 1 : 0;
}
