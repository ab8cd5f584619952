// The shipped game in-process, headless, with the built-in player: the first
// level's wiring fires as the chain passes it, and the cohort is published
// before the first level announces itself.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "framework/events/RandomTextEventRaiser.h"
#include "game/services/PublisherBridge.h"

#include "support/WiredSession.h"

#include <set>

using namespace game;

namespace {

class WiredSessionTest : public ::testing::Test {
 protected:
  void Start(std::optional<std::string> cohort) {
    game_test::WiredSession::Options options;
    options.cohort = std::move(cohort);
    game = std::make_unique<game_test::WiredSession>(options);
    game->Assets().channels.onLevelLoaded->Subscribe([this] {
      auto* ab = ABTestHandler::Instance();
      cohortAtFirstLoad = ab ? ab->cohort : "none";
      promoFlagAtFirstLoad = ab && ab->IsSmallPromo();
    });
    game->Start();
    rt = game->rt.get();
    table = &game->table;
  }

  std::unique_ptr<game_test::WiredSession> game;
  engine::Runtime* rt = nullptr;
  const engine::LocalizationTable* table = nullptr;
  std::string cohortAtFirstLoad;
  bool promoFlagAtFirstLoad = false;
};

TEST_F(WiredSessionTest, TheFirstLevelsSignChangesWhenTheChainPassesAndTheForcedCohortIsSetBeforeTheLevel) {
  Start("SmallPromo");
  rt->StepFrames(5);
  EXPECT_EQ(cohortAtFirstLoad, "SmallPromo");
  EXPECT_TRUE(promoFlagAtFirstLoad);

  auto* raiser = engine::FindFirstObjectOfType<EventArchitecture::RandomTextEventRaiser>();
  ASSERT_NE(raiser, nullptr) << "the first level's sign is wired";
  engine::Label* label = raiser->textMeshField.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), table->GetTranslation("Sign.Ready"));

  const std::set<std::string> cheers = {table->GetTranslation("Sign.Charged"), table->GetTranslation("Sign.FullPower"),
                                        table->GetTranslation("Sign.KeepRolling")};
  // The built-in player starts the run; the chain reaches the volume within seconds.
  for (int i = 0; i < 60 * 30 && !cheers.count(label->Text()); ++i) rt->Step();
  EXPECT_TRUE(cheers.count(label->Text())) << label->Text();
}

}  // namespace
