#include "uninstall/root_removal.h"

#include <syslog.h>

#include "uninstall/tool_output.h"

namespace uninstall {

namespace {

// The script's exit status says nothing the removal acts on: the tool decides.
void runUninstallScript(const Bundle& bundle) {
  const std::string script = bundle.pathForResource("Uninstall_Up");
  const std::string common = bundle.pathForResource("common");
  if (script.empty() || common.empty()) return;
  if (auto child = ChildProcess::start(script, {common}, ChildProcess::Output::Inherit)) {
    child->wait();
  }
}

bool runTool(const Authorization& authorization, const std::string& toolPath) {
  auto tool = authorization.executeWithPrivileges(toolPath, {"-u"});
  if (!tool) return false;
  const ToolOutcome outcome = readToolOutput(tool->outputFd());
  if (outcome.processId) {
    if (*outcome.processId == tool->pid()) {
      tool->wait();
    } else {
      waitForProcess(*outcome.processId);
    }
  }
  tool->closeOutput();
  return !outcome.failed;
}

}  // namespace

bool doUninstallAsRoot(const UninstallSetup& setup) {
  char toolPath[1024];
  const bool haveTool = GetToolPath(std::span(&setup.bundle, 1), setup.bundle.identifier.c_str(),
                                    "HelpTool", toolPath, sizeof toolPath) == 0;
  const auto authorization = Authorization::create(setup.programs);
  if (!authorization) {
    syslog(LOG_ERR, "%s", "AuthorizationCreate failed!");
    return false;
  }
  if (!authorization->requestRight(kAdminRight)) return false;
  runUninstallScript(setup.bundle);
  if (!haveTool) return false;
  return runTool(*authorization, toolPath);
}

}  // namespace uninstall
