// Save data out of any range the game can play on, as a damaged file or a
// hand-edited one holds it: the session starts, names each value it drops,
// plays on from the defaults, and pays at most the tuned hours for a time
// away however far back it lies.
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoredRanges.h"
#include "engine/time/WallClock.h"
#include "game/content/ContentSet.h"
#include "game/wiring/SaveDataRanges.h"

#include "support/GameProcessTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class SaveDataRangesTest : public GameProcessTest {};

std::vector<std::string> StoredKeys(const std::filesystem::path& file) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &stmt, nullptr) == SQLITE_OK)
    while (sqlite3_step(stmt) == SQLITE_ROW) keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return keys;
}

TEST_F(SaveDataRangesTest, ValuesOutOfRangeAreDroppedWithAWordAndEveryKeyASessionStoresHasARange) {
  const auto data = root_ / "data";
  {
    auto opened = engine::PreferenceStore::Open({data, "preferences.db"});
    ASSERT_TRUE(opened) << opened.error;
    engine::PreferenceStore& store = *opened.store;
    // Coins enough for the autoplay to buy every kind of thing, so that their keys are stored too.
    store.SetInt("currency", 100000);
    store.SetInt("keyCount", 1000);                                            // more keys than chests
    store.SetString("upgradeStartUnitKey", "2147483647,2147483647,2147483647");  // two billion batteries
    store.SetString("LastLogin", engine::FormatLocalTime(engine::WallClock::TimePoint{}, 0));  // 1970
  }
  ASSERT_EQ(Play("--autoplay --levels 3 --data-dir " + data.string() + " --summary " + Path("s.json")), 0);
  std::ifstream out(root_ / "out.txt");
  const std::string said((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("\"keyCount\" (1000, not from 0 to 9)"), std::string::npos) << said;
  EXPECT_NE(said.find("\"upgradeStartUnitKey\" (level 2147483647"), std::string::npos) << said;
  const auto s = Summary("s.json");
  EXPECT_EQ(s["offline_coins"], 24 * 100) << "a day at the first rate, not 56 years";
  EXPECT_LT(s["runs"][0]["batteries_at_start"].get<int>(), 10);
  EXPECT_EQ(s["starting_balance"], 100000) << "what was in range stays";

  game::ContentErrors errors;
  const auto content = game::LoadContent(game::DefaultContentDir(), errors);
  ASSERT_TRUE(content) << errors.Format();
  const engine::StoredRanges ranges = game::SaveDataRanges(*content);
  for (const std::string& key : StoredKeys(data / "preferences.db"))
    // The store's own count of saves starts with a control character.
    if (static_cast<unsigned char>(key[0]) >= 0x20) {
      EXPECT_TRUE(ranges.Covers(key)) << "\"" << key << "\" has no range";
    }
}

}  // namespace
