#include "messaging/sms_box_file.h"

#include "platform/plist_file.h"

namespace messaging {

platform::PlistValue::Array SmsBoxFile::load() {
  m_moveAsideFirst = false;
  if (m_path.empty()) return {};
  platform::PlistArrayFile file = platform::readPlistArrayFile(m_path);
  m_moveAsideFirst = file.unreadable;
  return std::move(file.items);
}

platform::Status SmsBoxFile::save(const platform::PlistValue::Array& list) {
  if (m_path.empty()) return platform::Status::error("no box file path");
  if (m_moveAsideFirst) {
    platform::Status moved = platform::moveUnreadableAside(m_path);
    if (!moved.isOk()) return moved;
    m_moveAsideFirst = false;
  }
  return platform::savePlistFile(m_path, platform::PlistValue::array(list));
}

}  // namespace messaging
