#include "uninstall/strings_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tests/uninstall/fake_bundle.h"

namespace {

using uninstall::StringsTable;

TEST(StringsTable, ReadsKeysWithBlanksAndEscapes) {
  const StringsTable table = StringsTable::parse(
      "// comment = not a key\r\nBegin Uninstall = Begin Uninstall\r\nUninstall... = "
      "Wait\\n\\tnow\n"
      "broken line\n = no key\nEmpty = \n");
  EXPECT_EQ(table.value("Begin Uninstall"), "Begin Uninstall");
  EXPECT_EQ(table.value("Uninstall..."), "Wait\n\tnow");
  EXPECT_EQ(table.value("Empty"), "");
  EXPECT_EQ(table.value("// comment"), "// comment");
  EXPECT_EQ(table.value("Finished"), "Finished");
}

// Clears the four language variables for one case and restores them afterwards.
struct ScopedEnvironment {
  platform::ScopedEnv language{"LANGUAGE", nullptr};
  platform::ScopedEnv all{"LC_ALL", nullptr};
  platform::ScopedEnv messages{"LC_MESSAGES", nullptr};
  platform::ScopedEnv lang{"LANG", nullptr};
};

TEST(StringsTable, LanguageFolderFollowsTheEnvironment) {
  struct Case {
    const char* variable;
    const char* value;
    const char* folder;
  };
  for (const Case& c : std::vector<Case>{{nullptr, nullptr, "English.lproj"},
                                         {"LANGUAGE", "ru:en", "Russian.lproj"},
                                         {"LANGUAGE", "de:ru", "English.lproj"},
                                         {"LC_ALL", "ru_RU.UTF-8", "Russian.lproj"},
                                         {"LC_MESSAGES", "ru", "Russian.lproj"},
                                         {"LANG", "ru_UA@euro", "Russian.lproj"},
                                         {"LANG", "en_GB.UTF-8", "English.lproj"}}) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    ScopedEnvironment environment;
    if (c.variable) setenv(c.variable, c.value, 1);
    EXPECT_EQ(uninstall::languageFolder(), c.folder);
  }
}

TEST(StringsTable, MissingLanguageFallsBackToEnglish) {
  ScopedEnvironment environment;
  setenv("LANGUAGE", "ru", 1);
  FakeBundle bundle;  // English only
  EXPECT_EQ(StringsTable::load(bundle.setup().bundle.resourcesDir(), "InfoPlist").value("Title"),
            "Uninstall Linkdesk");
  EXPECT_EQ(
      StringsTable::load(LINKDESK_SOURCE_DIR "/uninstall/Resources", "InfoPlist").value("Finished"),
      "Готово");
}

}  // namespace
