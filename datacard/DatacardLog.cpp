#include "datacard/DatacardLog.h"

#include <syslog.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

void dcmLog(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  syslog(LOG_INFO, "%s", line);
  const char* mirror = std::getenv("LINKDESK_LOG_STDERR");
  if (mirror != nullptr && std::strcmp(mirror, "1") == 0) std::fprintf(stderr, "%s\n", line);
}

std::string dcmMaskedText(const std::string& text) {
  // Parameters of the commands that carry a PIN, PUK or password.
  static const std::regex secret(R"((\+(CPIN|CPWD|CLCK)\s*=\s*)[^\r\n]*)",
                                 std::regex::icase);
  return std::regex_replace(text, secret, "$1****");
}
