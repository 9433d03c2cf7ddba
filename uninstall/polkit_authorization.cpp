#include "uninstall/polkit_authorization.h"

#include <sys/wait.h>
#include <unistd.h>

namespace uninstall {

std::optional<Authorization> Authorization::create(const PolkitPrograms& programs) {
  for (const std::string* program : {&programs.pkcheck, &programs.pkexec}) {
    if (program->empty() || program->front() != '/' || access(program->c_str(), X_OK) != 0) {
      return std::nullopt;
    }
  }
  return Authorization(programs);
}

bool Authorization::requestRight(const std::string& right) const {
  auto check = ChildProcess::start(
      m_programs.pkcheck,
      {"--action-id", right, "--process", std::to_string(getpid()), "--allow-user-interaction"},
      ChildProcess::Output::Inherit);
  if (!check) return false;
  const std::optional<int> status = check->wait();
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

std::optional<ChildProcess> Authorization::executeWithPrivileges(
    const std::string& tool, const std::vector<std::string>& args) const {
  std::vector<std::string> words{tool};
  words.insert(words.end(), args.begin(), args.end());
  return ChildProcess::start(m_programs.pkexec, words, ChildProcess::Output::Pipe);
}

}  // namespace uninstall
