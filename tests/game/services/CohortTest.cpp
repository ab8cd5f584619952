// The A/B cohort: drawn once, kept across restarts, forced for a session only.
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "game/services/Cohort.h"

#include "support/GameTestSupport.h"

#include <algorithm>
#include <set>

using namespace game;

namespace {

// std::nullopt means that no cohort is forced, so the stored one is used, or a new one is drawn
// and saved.
TEST(CohortTest, DrawnOnceKeptAcrossRestartsAndForcingDoesNotReplaceIt) {
  game_test::StoreFixture prefs;
  const std::string first = ResolveCohort(std::nullopt);
  const auto& known = KnownCohorts();
  EXPECT_NE(std::find(known.begin(), known.end(), first), known.end()) << first;
  EXPECT_EQ(engine::Preferences::GetString(kCohortKey), first);

  prefs.Reopen();
  engine::Random::Global().Seed(999);  // another session's seed draws nothing new
  EXPECT_EQ(ResolveCohort(std::nullopt), first);

  // Picks a cohort different from the drawn one, so the forced result cannot match by luck.
  const std::string other = first == "SmallPromo" ? "Level3Promo" : "SmallPromo";
  EXPECT_EQ(ResolveCohort(other), other);
  EXPECT_EQ(ResolveCohort(std::nullopt), first);
}

TEST(CohortTest, ADamagedStoredCohortIsDrawnAgainAndTheDrawLeavesTheRunsSequenceAlone) {
  game_test::StoreFixture prefs;
  engine::Preferences::SetString(kCohortKey, "smallpromo");
  engine::Random::Global().Seed(5);
  // A twin generator with the same seed. If the draw had taken a number from the global one, the
  // two would no longer agree on the next value.
  engine::Random expected(5);
  const std::string drawn = ResolveCohort(std::nullopt);
  EXPECT_NE(drawn, "smallpromo");
  EXPECT_EQ(engine::Preferences::GetString(kCohortKey), drawn);
  EXPECT_EQ(engine::Random::Global().NextU64(), expected.NextU64());
}

TEST(CohortTest, SeedsSpreadOverEveryCohort) {
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    // Each seed needs its own store, or the first draw would be kept and every later seed would
    // return it.
    game_test::StoreFixture prefs;
    engine::Random::Global().Seed(seed);
    seen.insert(ResolveCohort(std::nullopt));
  }
  EXPECT_EQ(seen.size(), KnownCohorts().size());
}

}  // namespace
