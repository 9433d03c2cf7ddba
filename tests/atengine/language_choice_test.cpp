#include "atengine/language_choice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "atengine/globals_inits.h"
#include "platform/parlango.h"
#include "platform/plist_file.h"
#include "platform/testing/temp_dir.h"

namespace {

using platform::PlistValue;

TEST(LanguageChoiceTest, StartupFolderMatchesExactly) {
  struct Case {
    const char* language;
    const char* folder;
  };
  const Case cases[] = {{"en", "English.lproj"},    {"ru", "Russian.lproj"},
                        {"ru_RU", "English.lproj"}, {"de", "English.lproj"},
                        {"", "English.lproj"},      {"RU", "English.lproj"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(startupLanguageFolder(c.language), c.folder);
  }
}

TEST(LanguageChoiceTest, FolderForStoredNameIsExact) {
  EXPECT_EQ(languageFolderForName("Russian"), "Russian.lproj");
  EXPECT_EQ(languageFolderForName("zh_TW"), "zh_TW.lproj");
  EXPECT_EQ(languageFolderForName("english"), std::nullopt);
  EXPECT_EQ(languageFolderForName(""), std::nullopt);
}

class LoadTokenListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    makeList("English.lproj", "WHICH = english\n");
    makeList("Russian.lproj", "WHICH = russian\n");
    makeList("zh_TW.lproj", "WHICH = zh_TW\n");
  }
  void makeList(const std::string& folder, const std::string& text) {
    ASSERT_EQ(::mkdir(resources.file(folder).c_str(), 0700), 0);
    resources.write(folder + "/LanguageTokenList.txt", text);
  }
  void storeLanguage(const char* name) {
    ASSERT_TRUE(
        platform::savePlistFile(data.file("settings.plist"),
                                PlistValue::dict({{"CurrentLanguage", PlistValue::string(name)}}))
            .isOk());
  }

  platform::TempDir resources;
  platform::TempDir data;
  platform::TempDir runtime;
  platform::ScopedEnv resourcesEnv{"LINKDESK_RESOURCES", resources.path().c_str()};
  platform::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path().c_str()};
  platform::ScopedEnv languageEnv{"LANGUAGE", "ru"};
};

TEST_F(LoadTokenListTest, StoredNameChoosesItsFolder) {
  storeLanguage("zh_TW");
  globals_inits settings(data.path());
  GlobalLoadTokenList();
  EXPECT_EQ(Map_Name_Item_of_IndexString("WHICH"), "zh_TW");
}

TEST_F(LoadTokenListTest, UnknownNameOrNoFileFallsBackToThePreferredLanguage) {
  {
    storeLanguage("english");
    globals_inits settings(data.path());
    GlobalLoadTokenList();
    EXPECT_EQ(Map_Name_Item_of_IndexString("WHICH"), "russian");
  }
  std::remove(data.file("settings.plist").c_str());
  Parlango_Init(std::nullopt);
  globals_inits settings(data.path());
  GlobalLoadTokenList();
  EXPECT_EQ(Map_Name_Item_of_IndexString("WHICH"), "russian");
}

TEST_F(LoadTokenListTest, FolderWithoutATokenListGivesAnEmptyMap) {
  storeLanguage("German");
  ASSERT_EQ(::mkdir(resources.file("German.lproj").c_str(), 0700), 0);
  globals_inits settings(data.path());
  GlobalLoadTokenList();
  EXPECT_EQ(Map_Name_Item_of_IndexString("WHICH"), std::nullopt);
}

}  // namespace
