/*
 * Checks which text a table of terms and languages gives, and which table the program-wide
 * functions read. Each test builds its own small table with gaps in it, so the fallback from
 * language to default to key shows stage by stage. FormatTranslation and Current take no table and
 * go through the one set with Install, which outlives a single test, so a test that installs one
 * has to leave none behind.
 */
#include "engine/localization/LocalizationTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using engine::LocalizationTable;

namespace {

// One term is complete, one has English alone and one French alone. The fallback checks rely on
// these gaps, and a later test expects exactly 3 terms.
LocalizationTable SmallTable() {
  LocalizationTable table({"English", "French", "Japanese"});
  table.SetTranslation("InGame.Level", "English", "Level");
  table.SetTranslation("InGame.Level", "French", "Niveau");
  table.SetTranslation("InGame.Level", "Japanese", "レベル");
  table.SetTranslation("Result.Continue", "English", "Continue");  // French and Japanese missing
  table.SetTranslation("Ads.Privacy", "French", "Confidentialité");  // English missing
  return table;
}

TEST(LocalizationTableTest, StartsInTheDefaultLanguageAndRefusesUnknownNames) {
  LocalizationTable table = SmallTable();
  EXPECT_EQ(table.CurrentLanguage(), "English");
  EXPECT_EQ(table.DefaultLanguage(), "English");
  EXPECT_EQ(table.Languages(), (std::vector<std::string>{"English", "French", "Japanese"}));

  ASSERT_TRUE(table.SetCurrentLanguage("Japanese"));
  EXPECT_EQ(table.CurrentLanguage(), "Japanese");
  EXPECT_EQ(table.GetTranslation("InGame.Level"), "レベル");

  // Names match by exact case, and a refused name keeps the language chosen before, here Japanese,
  // instead of going back to the default.
  for (const char* unknown : {"Dutch", "japanese", ""}) {
    EXPECT_FALSE(table.SetCurrentLanguage(unknown)) << unknown;
    EXPECT_FALSE(table.HasLanguage(unknown)) << unknown;
    EXPECT_EQ(table.CurrentLanguage(), "Japanese");
  }
}

TEST(LocalizationTableTest, MissingTextsFallBackToTheDefaultLanguageThenTheKey) {
  LocalizationTable table = SmallTable();
  ASSERT_TRUE(table.SetCurrentLanguage("French"));
  EXPECT_EQ(table.GetTranslation("InGame.Level"), "Niveau");
  EXPECT_EQ(table.GetTranslation("Result.Continue"), "Continue");  // no French: English
  EXPECT_EQ(table.GetTranslation("Ads.Privacy"), "Confidentialité");
  EXPECT_EQ(table.GetTranslation("Menu.Missing"), "Menu.Missing");  // unknown term: its key
  // The fallback goes to the default language, not the one in use: French is current and has this
  // text, yet asking for Japanese gives the key.
  EXPECT_EQ(table.GetTranslation("Ads.Privacy", "Japanese"), "Ads.Privacy");  // neither text: the key
  // A language the table lacks also falls to English, not to the current French, which would give
  // Niveau.
  EXPECT_EQ(table.GetTranslation("InGame.Level", "Dutch"), "Level");
  EXPECT_EQ(table.GetTranslation(""), "");
}

// Texts with numbers in them: each mark takes its value, in any order and as
// often as it appears; a term the table lacks uses the given text.
TEST(LocalizationTableTest, FormattedTextsFillTheirMarksInTheLanguageInUse) {
  LocalizationTable table = SmallTable();
  table.SetTranslation("Map.Goal", "English", "{0}/{1} stations");
  table.SetTranslation("Map.Goal", "Japanese", "ステーション {0}/{1}");
  table.SetTranslation("Echo", "English", "{0} and {0}, not {2}");
  LocalizationTable::Install(&table);
  EXPECT_EQ(engine::FormatTranslation("Map.Goal", "unused", {"2", "5"}), "2/5 stations");
  ASSERT_TRUE(table.SetCurrentLanguage("Japanese"));
  EXPECT_EQ(engine::FormatTranslation("Map.Goal", "unused", {"2", "5"}), "ステーション 2/5");
  // Echo has no Japanese text, so the English one is filled. The two values serve marks 0 and 1;
  // mark 2 has no value and stays as written.
  EXPECT_EQ(engine::FormatTranslation("Echo", "", {"a", "b"}), "a and a, not {2}");
  EXPECT_EQ(engine::FormatTranslation("Chest.Best", "Best : {0}", {"300"}), "Best : 300");
  EXPECT_EQ(engine::FormatTranslation("Chest.Best", "{0}", {"{0}{0}"}), "{0}{0}") << "a value is not read again";
  EXPECT_EQ(engine::FormatTranslation("Pair", "{0}-{1}", {"{1}", "x"}), "{1}-x") << "nor by a later mark";
  LocalizationTable::Install(nullptr);
}

TEST(LocalizationTableTest, RefusesTextsAndDefaultsForLanguagesItLacks) {
  LocalizationTable table = SmallTable();
  EXPECT_FALSE(table.SetTranslation("InGame.Level", "Dutch", "Niveau"));
  // A refused text must not leave an empty term behind, so the count below stays at 3.
  EXPECT_FALSE(table.SetTranslation("Menu.New", "Dutch", "Nieuw"));
  EXPECT_FALSE(table.HasTerm("Menu.New"));
  EXPECT_EQ(table.TermCount(), 3u);

  EXPECT_THROW(LocalizationTable({"French", "German"}), std::invalid_argument);  // no English
  EXPECT_THROW(LocalizationTable({"English", "French", "English"}), std::invalid_argument);
  EXPECT_THROW(LocalizationTable(std::vector<std::string>{}), std::invalid_argument);
  EXPECT_EQ(LocalizationTable({"French", "German"}, "German").CurrentLanguage(), "German");
}

TEST(LocalizationTableTest, CurrentIsTheInstalledTableUntilItIsDestroyed) {
  ASSERT_EQ(LocalizationTable::Installed(), nullptr);
  EXPECT_EQ(LocalizationTable::Current().GetTranslation("InGame.Level"), "InGame.Level");
  {
    auto table = std::make_unique<LocalizationTable>(SmallTable());
    // Install returns the table it replaces, or null when there was none.
    EXPECT_EQ(LocalizationTable::Install(table.get()), nullptr);
    table->SetCurrentLanguage("French");
    EXPECT_EQ(LocalizationTable::Current().GetTranslation("InGame.Level"), "Niveau");

    LocalizationTable other = SmallTable();
    EXPECT_EQ(LocalizationTable::Install(&other), table.get());
    EXPECT_EQ(LocalizationTable::Current().CurrentLanguage(), "English");
    // The first table goes back in so that the one destroyed next is the installed one. The other
    // is still alive then, but does not take its place.
    LocalizationTable::Install(table.get());
    table.reset();
    EXPECT_EQ(LocalizationTable::Installed(), nullptr);
  }
  EXPECT_EQ(LocalizationTable::Current().GetTranslation("InGame.Level"), "InGame.Level");
}

}  // namespace
