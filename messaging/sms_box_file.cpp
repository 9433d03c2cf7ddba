#include "messaging/sms_box_file.h"

#include "platform/plist_file.h"

namespace messaging {

platform::PlistValue::Array SmsBoxFile::load() {
  m_moveAsideFirst = false;
  if (m_path.empty()) return {};
  platform::Result<platform::PlistValue> root = platform::loadPlistArray(m_path);
  if (!root.isOk()) {
    m_moveAsideFirst = root.status().code() != platform::kPlistMissing;
    return {};
  }
  platform::PlistValue::Array* list = root.value().asArray();
  return list != nullptr ? std::move(*list) : platform::PlistValue::Array{};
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
