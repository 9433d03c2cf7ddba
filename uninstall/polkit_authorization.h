#pragma once

#include <optional>
#include <string>
#include <vector>

#include "uninstall/child_process.h"

namespace uninstall {

// The polkit programs, by absolute path: the uninstaller never searches PATH for them.
struct PolkitPrograms {
  std::string pkcheck = "/usr/bin/pkcheck";
  std::string pkexec = "/usr/bin/pkexec";
};

// Administrator rights through polkit: a right is asked for with pkcheck on behalf of this process
// (letting the desktop's authentication agent ask for a password), and a privileged tool runs
// through pkexec. The action's "auth_admin_keep" default lets pkexec reuse the password given to
// pkcheck, since both ask for this process. Called from the worker thread only.
class Authorization {
 public:
  // Empty when either program is not an executable file.
  static std::optional<Authorization> create(const PolkitPrograms& programs);

  // True only when pkcheck grants `right` (a polkit action id); a refusal, a dismissed dialog and
  // every error are false.
  bool requestRight(const std::string& right) const;

  // Starts `tool` (an absolute path) as root with `args`, its standard output on a pipe.
  std::optional<ChildProcess> executeWithPrivileges(const std::string& tool,
                                                    const std::vector<std::string>& args) const;

 private:
  explicit Authorization(PolkitPrograms programs) : m_programs(std::move(programs)) {}

  PolkitPrograms m_programs;
};

}  // namespace uninstall
