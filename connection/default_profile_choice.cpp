#include "connection/default_profile_choice.h"

#include "atengine/globals_accessors.h"
#include "atengine/globals_inits.h"
#include "connection/dial_profile_list.h"
#include "platform/log.h"
#include "platform/plist_file.h"

namespace connection {

void storeDefaultProfile(int index) {
  GlobalSetDefaultProfile(index);
  platform::Result<platform::PlistValue> settings = platform::loadPlistDictionary(SETTINGFILE);
  if (!settings.isOk()) return;
  settings.value().asDict()->insert_or_assign("ProfileID", platform::PlistValue::integer(index));
  const platform::Status saved = platform::savePlistFile(SETTINGFILE, settings.value());
  if (!saved.isOk()) platform::logLine("[ProfileID] %s", saved.message().c_str());
}

std::optional<int> defaultProfileForImsi(std::string_view imsi) {
  const SettingValue table = GlobalGetImsiConfig();
  if (!table || !GlobalGetDefDiaCfgs() || imsi.empty()) return std::nullopt;
  return profileIndexForImsi(imsi, *table);
}

}  // namespace connection
