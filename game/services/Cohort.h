#pragma once
// The player's A/B cohort, which decides where the cross-promotion shows. It
// is drawn once, on the first start, and kept in the save data ("abCohort"),
// so the player stays in it; a forced cohort (for tests and screenshots) is
// used for the session without replacing the stored one.
#include <optional>
#include <string>
#include <vector>

namespace game {

inline constexpr const char* kCohortKey = "abCohort";

// The cohorts ABTestHandler knows.
const std::vector<std::string>& KnownCohorts();

// The forced cohort if given; else the stored one; else a new one, drawn from
// the game's seeded source and stored. A stored name that is not a known
// cohort (a damaged or older save) is drawn again.
std::string ResolveCohort(const std::optional<std::string>& forced);

}  // namespace game
