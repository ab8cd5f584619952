#include "game/services/Cohort.h"

#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"

#include <algorithm>

namespace game {

const std::vector<std::string>& KnownCohorts() {
  static const std::vector<std::string> cohorts = {"DefaultPromo", "SmallPromo", "Level3Promo"};
  return cohorts;
}

std::string ResolveCohort(const std::optional<std::string>& forced) {
  if (forced) return *forced;
  const auto& known = KnownCohorts();
  const std::string stored = engine::Preferences::GetString(kCohortKey);
  if (std::find(known.begin(), known.end(), stored) != known.end()) return stored;
  // A source of its own, seeded from the game's seed: the one draw of a first
  // start must not shift the run's random sequence, or a recording made on a
  // fresh save would not replay on a used one.
  engine::Random draw(engine::Random::Global().Seed() ^ 0xC0407u);
  const std::string cohort = known[static_cast<size_t>(draw.Range(0, static_cast<int>(known.size())))];
  engine::Preferences::SetString(kCohortKey, cohort);
  return cohort;
}

}  // namespace game
