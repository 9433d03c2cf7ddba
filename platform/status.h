// Error values of our own helpers: a code plus a message, no exceptions across modules.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

class Status {
 public:
  static Status ok() { return Status(); }
  static Status error(std::string message, int code = -1) {
    return Status(code, std::move(message));
  }

  bool isOk() const { return m_code == 0; }
  int code() const { return m_code; }
  const std::string& message() const { return m_message; }

 private:
  Status() = default;
  Status(int code, std::string message) : m_code(code), m_message(std::move(message)) {}

  int m_code = 0;
  std::string m_message;
};

// A value or the Status that says why there is none.
template <typename T>
class Result {
 public:
  Result(T value) : m_value(std::move(value)), m_status(Status::ok()) {}  // NOLINT: implicit
  Result(Status status) : m_status(std::move(status)) {}                  // NOLINT: implicit

  bool isOk() const { return m_value.has_value(); }
  const Status& status() const { return m_status; }
  const T& value() const& { return *m_value; }
  T& value() & { return *m_value; }
  T&& value() && { return std::move(*m_value); }

 private:
  std::optional<T> m_value;
  Status m_status;
};

}  // namespace platform
