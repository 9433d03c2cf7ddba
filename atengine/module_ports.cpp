#include "atengine/module_ports.h"

AtModulePorts& atModulePorts() {
  static AtModulePorts ports;
  return ports;
}

int gManualSelectFlag = 0;
