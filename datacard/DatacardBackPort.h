// The AT back end as the datacard manager reaches it: the single entry for command records.
#pragma once

#include "atengine/at_records.h"

class DatacardBackPort {
 public:
  virtual ~DatacardBackPort() = default;
  // -1 when the record is refused (modem removed, bad target or length, AT queue full or
  // already holding a command that may wait only once); any other value when accepted. Must not
  // call back into the manager: the manager holds both its locks during the call.
  virtual int SendToBack(const _BK_AT_CMD_T* cmd) = 0;
};
