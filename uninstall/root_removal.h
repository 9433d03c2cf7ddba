#pragma once

#include "uninstall/bundle.h"
#include "uninstall/polkit_authorization.h"

namespace uninstall {

// Where the removal finds its pieces: the bundle (tool, script, "common") and the polkit programs.
struct UninstallSetup {
  Bundle bundle = Bundle::installed();
  PolkitPrograms programs;
};

inline constexpr char kAdminRight[] = "system.privilege.admin";

// The whole removal, on the calling (worker) thread: asks for administrator rights, runs the
// bundle's "Uninstall_Up" script as the user with the path of "common", then runs "HelpTool -u" as
// root and follows its output. True unless rights were refused, the tool could not be found or
// started, or it reported a failure. Blocks for as long as the dialog, the script and the tool
// take.
bool doUninstallAsRoot(const UninstallSetup& setup);

}  // namespace uninstall
