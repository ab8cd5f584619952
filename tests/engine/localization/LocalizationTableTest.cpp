/*
 * Builds small translation tables by hand and checks language selection, the fallback for absent
 * texts and the table installed for the whole program. A lookup tries the requested or current
 * language, then the table's default language, then returns the key itself, so an unknown term
 * still yields something to show. Installing takes a pointer to a table owned elsewhere, and
 * destroying the installed table clears it.
 */
#include "engine/localization/LocalizationTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using engine::LocalizationTable;

namespace {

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

  // Names must match exactly, so lower case is refused too, and a refused change leaves the
  // current language alone.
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
  // French is current and has this text, but a lookup for Japanese goes to English and then to the
  // key, not through the current language.
  EXPECT_EQ(table.GetTranslation("Ads.Privacy", "Japanese"), "Ads.Privacy");  // neither text: the key
  // An unknown language goes to the default, not to the current French.
  EXPECT_EQ(table.GetTranslation("InGame.Level", "Dutch"), "Level");
  EXPECT_EQ(table.GetTranslation(""), "");
}

TEST(LocalizationTableTest, RefusesTextsAndDefaultsForLanguagesItLacks) {
  LocalizationTable table = SmallTable();
  EXPECT_FALSE(table.SetTranslation("InGame.Level", "Dutch", "Niveau"));
  EXPECT_FALSE(table.SetTranslation("Menu.New", "Dutch", "Nieuw"));
  // A refused text must not leave an empty term behind, so the count stays at three.
  EXPECT_FALSE(table.HasTerm("Menu.New"));
  EXPECT_EQ(table.TermCount(), 3u);

  // Without a second argument the default is English, which the list must then contain; a repeated
  // name or an empty list is refused as well.
  EXPECT_THROW(LocalizationTable({"French", "German"}), std::invalid_argument);  // no English
  EXPECT_THROW(LocalizationTable({"English", "French", "English"}), std::invalid_argument);
  EXPECT_THROW(LocalizationTable(std::vector<std::string>{}), std::invalid_argument);
  EXPECT_EQ(LocalizationTable({"French", "German"}, "German").CurrentLanguage(), "German");
}

TEST(LocalizationTableTest, CurrentIsTheInstalledTableUntilItIsDestroyed) {
  // Installation is shared by the process, so a table left installed by an earlier test would fail
  // here.
  ASSERT_EQ(LocalizationTable::Installed(), nullptr);
  EXPECT_EQ(LocalizationTable::Current().GetTranslation("InGame.Level"), "InGame.Level");
  {
    auto table = std::make_unique<LocalizationTable>(SmallTable());
    EXPECT_EQ(LocalizationTable::Install(table.get()), nullptr);
    table->SetCurrentLanguage("French");
    EXPECT_EQ(LocalizationTable::Current().GetTranslation("InGame.Level"), "Niveau");

    LocalizationTable other = SmallTable();
    EXPECT_EQ(LocalizationTable::Install(&other), table.get());
    EXPECT_EQ(LocalizationTable::Current().CurrentLanguage(), "English");
    // Put back so that the table destroyed next is the installed one.
    LocalizationTable::Install(table.get());
    table.reset();
    EXPECT_EQ(LocalizationTable::Installed(), nullptr);
  }
  EXPECT_EQ(LocalizationTable::Current().GetTranslation("InGame.Level"), "InGame.Level");
}

}  // namespace
