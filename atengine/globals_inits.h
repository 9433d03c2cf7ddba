// The process-wide settings object: data-file paths, the settings loaded from "settings.plist",
// the two AT traffic logs.
//
// The program's one instance is the static __sGlobals_init (app/main.cpp), built before main: it
// forms the path globals below, loads the settings file when it exists and opens the AT logs; at
// exit it writes ProfileID, DefaultProfileNum, LogFileDir and NetworkClassID back, keeping every
// other key of the file. Tests build their own instance on a folder of their own. While an
// instance lives it is current(); the accessors of globals_accessors.h and the log functions
// below work on it.
//
// Threads: construction, destruction and the settings on the main thread; the log functions
// from any thread.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "atengine/at_log.h"
#include "platform/plist.h"

// Data-file paths, each in the data folder (HELPFILE is the folder itself). Empty until an
// instance is built.
extern std::string RECORDFILE;
extern std::string CALLRECORDFILE;
extern std::string DIALCONFIGFILE;
extern std::string PHONEBOOKFILE;
extern std::string INBOXFILE;
extern std::string OUTBOXFILE;
extern std::string DRAFTBOXFILE;
extern std::string RECORDBACKFILE;
extern std::string CONFIGFILE;
extern std::string SETTINGFILE;
extern std::string HELPFILE;

class globals_inits {
 public:
  // The program's instance: the data folder of platform/paths, with the edition's settings file
  // installed there when it has none.
  globals_inits();
  // An instance on dataFolder as it is (tests).
  explicit globals_inits(const std::string& dataFolder);
  ~globals_inits();
  globals_inits(const globals_inits&) = delete;
  globals_inits& operator=(const globals_inits&) = delete;

  // The live instance; null when none is.
  static globals_inits* current();

  void loadDefaultSetting();
  void storeDefaultSetting();

  void globals_write_put(char const* text);
  void gloaals_read_put(char const* text);

  const std::string& settingFile() const { return m_settingFile; }
  const std::optional<std::string>& logFolder() const { return m_logFolder; }

  // The settings, read and changed only through the accessors. Object-valued settings hold the
  // property-list value of their key as loaded or last stored, none when absent.
  std::int32_t ProfileID = 0;
  std::int32_t DefaultProfileNum = 1;
  std::int32_t NetworkClassID = 0;
  std::int32_t MTUResID = 0;
  std::optional<platform::PlistValue> AllDefaultDiaCfg;
  std::optional<platform::PlistValue> IMSI2DiaconfigIdx;
  std::optional<platform::PlistValue> KeySettingForConfigDict;
  std::optional<platform::PlistValue> MessageCenterNum;
  std::optional<platform::PlistValue> MessageValidPeriod;
  std::optional<platform::PlistValue> SwitchDeliveryReport;
  std::optional<platform::PlistValue> NewSMSLoc;
  std::optional<platform::PlistValue> AutoConnect;
  std::optional<platform::PlistValue> CDROMEnable;
  std::optional<platform::PlistValue> NetworkSelectMode;
  std::optional<platform::PlistValue> BackAndRestore;
  std::optional<platform::PlistValue> NetworkManualSelectMode;
  std::optional<platform::PlistValue> toolBarDefaultItem;
  std::optional<platform::PlistValue> SettingDefaultItem;
  std::optional<platform::PlistValue> SupportLanguages;
  std::optional<platform::PlistValue> smsDefaultRecievePos;
  std::optional<platform::PlistValue> smsConcatRefIndex;
  std::optional<platform::PlistValue> MiniMizeWhenStart;
  int runContextIdentifier = 0;
  std::deque<std::uint32_t> batterySamples;  // the last five readings, oldest first

 private:
  struct Detached {};
  explicit globals_inits(Detached);
  friend globals_inits& globalsForAccessors();

  void formPaths(const std::string& dataFolder);
  void logVersion() const;
  void openLogs();

  std::string m_settingFile;  // empty: an instance without a settings file
  std::optional<std::string> m_logFolder;
  AtLog m_writeLog;
  AtLog m_readLog;
  bool m_registered = false;
};

// The instance the accessors use: current(), else an inert one with no settings file.
globals_inits& globalsForAccessors();

// Appends a command line to the write log ("at_write.log").
void globals_AT0_put(char const* text);
// Appends a time-stamp line and a read chunk to the read log ("at_read.log").
void globals_AT1_put(char const* text);
