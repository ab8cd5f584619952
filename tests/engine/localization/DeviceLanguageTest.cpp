/*
 * Checks how locale strings, environment variables and typed option names are turned into the
 * language names that the text tables use, or into no value when nothing fits. Three of the tests
 * walk a table of inputs and expected names and attach the case to the failure message. The
 * environment test changes real process variables, so a guard object saves them first and restores
 * them at the end.
 */
#include "engine/localization/DeviceLanguage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using engine::DeviceLanguage;
using ::testing::HasSubstr;

namespace {

using Expected = std::optional<std::string>;
const Expected kNoMatch = std::nullopt;

TEST(DeviceLanguageTest, LocalesMapToTableLanguages) {
  // The encoding after a dot and the modifier after an @ play no part, - and _ both separate, and
  // case is ignored. Chinese needs more than the language code: a script tag decides first, then
  // the region, with Simplified when neither is given.
  const std::pair<const char*, Expected> cases[] = {
      {"en_US.UTF-8", "English"},
      {"en_GB", "English"},
      {"fr_FR.UTF-8", "French"},
      {"fr_CA", "French"},
      {"de", "German"},
      {"de_AT.ISO-8859-1", "German"},
      {"id_ID", "Indonesian"},
      {"in_ID", "Indonesian"},  // Indonesian's withdrawn code
      {"it_IT.utf8", "Italian"},
      {"ja_JP.UTF-8", "Japanese"},
      {"ko_KR.EUC-KR", "Korean"},
      {"pt_BR", "Portuguese"},
      {"pt_PT.UTF-8", "Portuguese"},
      {"ru_RU.KOI8-R", "Russian"},
      {"es_ES@euro", "Spanish"},
      {"es-419", "Spanish"},
      {"JA_jp", "Japanese"},
      {"zh_CN.UTF-8", "Chinese (Simplified)"},
      {"zh_SG", "Chinese (Simplified)"},
      {"zh", "Chinese (Simplified)"},
      {"zh-Hans", "Chinese (Simplified)"},
      {"zh_TW", "Chinese (Traditional)"},
      {"zh_HK.UTF-8", "Chinese (Traditional)"},
      {"zh_MO", "Chinese (Traditional)"},
      {"zh-Hant", "Chinese (Traditional)"},
      {"zh-Hant-CN", "Chinese (Traditional)"},  // the script tag wins over the region
      {"zh-Hans-HK", "Chinese (Simplified)"},
      {"nl_NL.UTF-8", kNoMatch},
      {"sv_SE", kNoMatch},
      {"C", kNoMatch},
      {"POSIX", kNoMatch},
      {"", kNoMatch},
      {"english", kNoMatch},  // a name, not a locale
  };
  for (const auto& [locale, expected] : cases) {
    EXPECT_EQ(DeviceLanguage::FromLocale(locale), expected) << "locale '" << locale << "'";
  }
}

// Sets the locale variables a case needs and puts the machine's values back.
class LocaleEnvironment {
 public:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

  LocaleEnvironment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // Copies the text, since getenv's pointer may go stale once setenv runs, and keeps unset
      // apart from set but empty.
      saved_.emplace_back(name, value ? Expected(value) : std::nullopt);
    }
  }
  ~LocaleEnvironment() {
    for (const auto& [name, value] : saved_) Set(name, value);
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

  // No value removes the variable, while an empty string sets it to empty; the cases below need
  // both.
  static void Set(const char* name, const Expected& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<const char*, Expected>> saved_;
};

struct EnvironmentCase {
  const char* name;
  Expected language, lcAll, lcMessages, lang;
  Expected expected;
};

TEST(DeviceLanguageTest, EnvironmentFollowsLocalePrecedence) {
  // {} leaves a variable unset. LANGUAGE is a colon-separated list tried first, then LC_ALL,
  // LC_MESSAGES and LANG. C and POSIX are passed over, but a real language without a table ends
  // the search: LC_ALL nl_NL gives no match even with LANG fr_FR. Inside LANGUAGE such entries are
  // skipped instead, so nl:fr gives French, and a list without a match falls through to the other
  // variables.
  const EnvironmentCase cases[] = {
      {"nothing set", {}, {}, {}, {}, kNoMatch},
      {"LANG alone", {}, {}, {}, "ja_JP.UTF-8", "Japanese"},
      {"LC_ALL over LANG", {}, "de_DE.UTF-8", {}, "fr_FR.UTF-8", "German"},
      {"LC_MESSAGES over LANG", {}, {}, "ko_KR.UTF-8", "fr_FR.UTF-8", "Korean"},
      {"LC_ALL over LC_MESSAGES", {}, "it_IT", "ko_KR", {}, "Italian"},
      {"empty LC_ALL is unset", {}, "", {}, "pt_BR.UTF-8", "Portuguese"},
      {"C names no language", {}, "C", {}, "zh_TW.UTF-8", "Chinese (Traditional)"},
      {"C.UTF-8 and POSIX too", {}, "C.UTF-8", "POSIX", "ru_RU.UTF-8", "Russian"},
      {"another language decides", {}, "nl_NL.UTF-8", {}, "fr_FR.UTF-8", kNoMatch},
      {"only C", {}, "C", {}, "POSIX", kNoMatch},
      {"LANGUAGE first", "es_ES:en", "de_DE.UTF-8", {}, {}, "Spanish"},
      {"LANGUAGE skips what we lack", "nl:fr", {}, {}, "en_US.UTF-8", "French"},
      {"LANGUAGE without a match", "nl:sv", {}, {}, "zh_CN.UTF-8", "Chinese (Simplified)"},
  };
  LocaleEnvironment guard;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All four are written for each case, so neither the machine's settings nor the previous case
    // can leak in.
    LocaleEnvironment::Set("LANGUAGE", c.language);
    LocaleEnvironment::Set("LC_ALL", c.lcAll);
    LocaleEnvironment::Set("LC_MESSAGES", c.lcMessages);
    LocaleEnvironment::Set("LANG", c.lang);
    EXPECT_EQ(DeviceLanguage::FromEnvironment(), c.expected);
  }
}

TEST(DeviceLanguageTest, OptionAcceptsTableNamesAndCodes) {
  // Outer spaces and case do not matter, and locale codes are accepted as well as names.
  const std::pair<const char*, Expected> cases[] = {
      {"Japanese", "Japanese"},
      {"japanese", "Japanese"},
      {"  RUSSIAN ", "Russian"},
      {"ja", "Japanese"},
      {"Chinese (Traditional)", "Chinese (Traditional)"},
      {"chinese (simplified)", "Chinese (Simplified)"},
      {"zh-TW", "Chinese (Traditional)"},
      {"pt_BR", "Portuguese"},
      {"Dutch", kNoMatch},
      {"Chinese", kNoMatch},  // which script is meant?
      {"C", kNoMatch},
      {"", kNoMatch},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(DeviceLanguage::FromName(name), expected) << "name '" << name << "'";
  }
}

TEST(DeviceLanguageTest, UnknownOptionNameListsEveryAcceptedName) {
  const std::string message = DeviceLanguage::UnknownNameMessage("Klingon");
  EXPECT_THAT(message, HasSubstr("'Klingon'"));
  // The count is fixed here, so adding a language means changing this number.
  ASSERT_EQ(DeviceLanguage::Supported().size(), 12u);
  for (const auto& name : DeviceLanguage::Supported()) {
    EXPECT_THAT(message, HasSubstr(name));
    EXPECT_EQ(DeviceLanguage::FromName(name), name);
  }
}

}  // namespace
