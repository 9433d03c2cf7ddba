// A fresh folder for one test, removed with everything in it when the object goes.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return m_path; }
  std::string file(std::string_view name) const;  // path() + "/" + name

  // Writes bytes to file(name), replacing it; returns its path.
  std::string write(std::string_view name, std::string_view bytes) const;
  // The bytes of file(name); empty when it cannot be read.
  std::string read(std::string_view name) const;

 private:
  std::string m_path;
};

// Sets (or, with a null value, unsets) one environment variable and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string m_name;
  bool m_hadValue = false;
  std::string m_oldValue;
};

}  // namespace platform
