/*
 * Checks how the device's language, read from the environment or overridden, selects a language of
 * the translation table and the kind of font. The fixture installs its own table and clears the
 * locale variables before a manager is created, since the choice is made at that point. Both table
 * and environment are process-wide, so the destructor puts the table back and clears LANG.
 */
#include "engine/localization/LocalizationTable.h"
#include "game/text/LocalizationManager.h"

#include "support/GameTestSupport.h"

#include <cstdlib>

using namespace game;

namespace {

class LocalizationManagerTest : public game_test::GameTest {
 protected:
  LocalizationManagerTest() : table({"English", "Korean", "Chinese (Simplified)"}) {
    table.SetTranslation("InGame.Level", "English", "Level");
    table.SetTranslation("InGame.Level", "Korean", "레벨");
    previous = engine::LocalizationTable::Install(&table);
    // These variables take precedence over LANG in the usual locale lookup; left set, they could
    // hide the value a test gives.
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(v);
  }
  ~LocalizationManagerTest() override {
    engine::LocalizationTable::Install(previous);
    unsetenv("LANG");
  }
  engine::LocalizationTable table;
  engine::LocalizationTable* previous = nullptr;
};

TEST_F(LocalizationManagerTest, DeviceLanguagePicksTheTableLanguageAndTheFont) {
  struct Case {
    const char* lang;
    const char* expected;
    bool cjk;
  };
  for (const Case& c : {Case{"zh_CN.UTF-8", "Chinese (Simplified)", true}, Case{"ko_KR.UTF-8", "Korean", true},
                        Case{"nl_NL.UTF-8", "English", false}}) {
    SCOPED_TRACE(c.lang);
    // Back to English, so the language picked for the previous row cannot carry over.
    table.SetCurrentLanguage("English");
    setenv("LANG", c.lang, 1);
    auto& o = scene.CreateObject("l10n");
    auto& manager = o.AddComponent<LocalizationManager>();
    EXPECT_EQ(manager.GetCurrentLanguage(), c.expected);
    EXPECT_EQ(UsesCjkFont(manager.GetCurrentLanguage()), c.cjk);
    o.Destroy();
    rt.Step();
  }
}

TEST_F(LocalizationManagerTest, OptionOverridesTheEnvironment) {
  setenv("LANG", "ko_KR.UTF-8", 1);
  LocalizationManager::OverrideDeviceLanguage("English");
  auto& manager = scene.CreateObject("l10n").AddComponent<LocalizationManager>();
  // The override is static and would reach later tests. The manager has already chosen its
  // language, so English stays.
  LocalizationManager::OverrideDeviceLanguage(std::nullopt);
  EXPECT_EQ(manager.GetString("InGame.Level"), "Level");
  // The same manager then answers in Korean: strings follow the table's current language, not the
  // one found at creation.
  table.SetCurrentLanguage("Korean");
  EXPECT_EQ(manager.GetString("InGame.Level"), "레벨");
}

}  // namespace
