#include "game/finish/FinishPayoff.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/ui/Label.h"
#include "framework/events/TypedGameEvents.h"
#include "game/battery/BulbGroup.h"
#include "game/finish/BulbFinish.h"
#include "support/ChainTest.h"

#include <algorithm>

namespace chain_test {
namespace {

class FinishPayoffTest : public PieceTest {
 protected:
  // The payoff as the scene wires it, over a chain whose count the test may also fake.
  game::FinishPayoff& Payoff(std::function<int()> count = nullptr) {
    engine::Lifecycle::Batch batch(rt.GetLifecycle());
    auto& p = scene.CreateObject("payoff").AddComponent<game::FinishPayoff>();
    p.onReachedFinish = &chain.onReachedFinish;
    p.onReachedBulbFinish = &chain.onReachedBulbFinish;
    p.onGameWon = &chain.onGameWon;
    p.onGameLost = &chain.onGameLost;
    p.onFinishBonus = &paid;
    p.onFinishTally = &shown;
    p.batteryCount = count ? std::move(count) : std::function<int()>([this] { return Count(); });
    p.findBulbFinish = [] { return engine::FindFirstObjectOfType<game::BulbFinish>(); };
    p.tally = &tally;
    p.batteryText = &batteries;
    return p;
  }

  EventArchitecture::IntGameEvent& paid = rt.Assets().Create<EventArchitecture::IntGameEvent>("onFinishBonus");
  EventArchitecture::IntGameEvent& shown = rt.Assets().Create<EventArchitecture::IntGameEvent>("onFinishTally");
  engine::SceneObject& tally = scene.CreateObject("tally");
  engine::Label& batteries = scene.CreateObject("count").AddComponent<engine::Label>();
};

TEST_F(FinishPayoffTest, TheTallyCountsBatteriesOneByOneEvenWhenManyLeaveAtOnce) {
  int count = 20;
  game::FinishPayoff& payoff = Payoff([&count] { return count; });
  rt.Step();
  EXPECT_FALSE(tally.ActiveSelf());
  count = 18;  // batteries lost on the road are not the finish's
  rt.Step();
  chain.onReachedFinish.Raise();
  EXPECT_TRUE(tally.ActiveSelf());

  count = 3;  // fifteen through the gate in one frame
  rt.Step();
  EXPECT_EQ(payoff.Banked(), 15);
  int seen = payoff.ShownBanked(), steps = 0;
  while (payoff.ShownBanked() < 15 && steps < 120) {
    rt.Step();
    EXPECT_LE(payoff.ShownBanked() - seen, 1) << "counted " << payoff.ShownBanked();
    seen = payoff.ShownBanked();
    ++steps;
  }
  EXPECT_EQ(batteries.Text(), "x15");
  EXPECT_GT(steps, 10);  // counted over a good part of a second, not in a jump
  EXPECT_LT(steps, 100);

  // The win shows the final number at once, the last batteries included.
  count = 0;
  chain.onGameWon.Raise();
  EXPECT_EQ(payoff.ShownBanked(), 18);
  EXPECT_EQ(batteries.Text(), "x18");
}

TEST_F(FinishPayoffTest, EachBatteryConvertedLightsTheNextBulbsFromTheLineAndPaysOnTheTally) {
  std::vector<int> tallies;
  engine::ScopedSubscription heard = shown.Subscribe([&tallies](const int& coins) { tallies.push_back(coins); });
  game::FinishPayoff& payoff = Payoff();
  engine::SceneObject& finish = Piece("finish:bulb", 10, nlohmann::json::object(), 0, 40);
  // The converter's coins count as they are asked for here: the flights are another test's.
  finish.GetComponent<game::BulbFinish>()->payCoins = [this](const engine::Vec3&, int coins) { paid.Raise(coins); };
  std::vector<game::BulbGroup*> groups = finish.GetComponentsInChildren<game::BulbGroup>();
  ASSERT_GE(groups.size(), 3u);
  std::sort(groups.begin(), groups.end(), [](auto* a, auto* b) {
    return a->GetTransform().Position().z < b->GetTransform().Position().z;
  });
  Steps(1);
  Grow(1);  // two batteries, driven down the middle: neither touches a bulb
  chain.StartRun();
  rt.RunFor(10);
  ASSERT_EQ(Count(), 0);
  EXPECT_EQ(payoff.Banked(), 2);
  EXPECT_EQ(payoff.Coins(), 20);
  EXPECT_EQ(tallies, (std::vector<int>{10, 20}));
  for (size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i]->IsTurnedOn(), i < 2) << "bulbs " << i;
}

TEST_F(FinishPayoffTest, ALostRunPutsTheTallyAway) {
  Payoff();
  chain.onReachedFinish.Raise();
  EXPECT_TRUE(tally.ActiveSelf());
  chain.onGameLost.Raise();
  EXPECT_FALSE(tally.ActiveSelf());
}

}  // namespace
}  // namespace chain_test
