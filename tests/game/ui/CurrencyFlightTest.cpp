/*
 * Flies coins and keys from a pickup in the world to their counters on the canvas, and checks when
 * they count. CurrencyMovementHandler launches the copies; on landing, coins go to the shared
 * CoinReward and keys to KeyDataHandler, which the popup and the badge then display. Nothing
 * counts in the air, so the tests run the clock past a flight of 0.65 seconds before expecting a
 * change. Amounts are compared with the run's reward, on top of a stored balance of 250.
 */
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventManager.h"
#include "game/economy/KeyDataHandler.h"
#include "game/economy/CoinReward.h"
#include "game/ui/CurrencyMovementHandler.h"
#include "game/ui/CurrencyPopup.h"
#include "game/ui/KeyBadge.h"

#include "ScreenFixture.h"

using namespace game;
using engine::Vec3;

namespace {

class CurrencyFlightTest : public game_test::ScreenFixture {
 protected:
  CurrencyFlightTest() {
    auto& cam = scene.CreateObject("Camera");
    // The tag makes this the main camera, which turns a pickup's world position into a point on
    // the screen.
    cam.SetTag(engine::kMainCameraTag);
    cam.AddComponent<engine::Camera>();
    cam.GetTransform().SetPosition({0, 5, -10});

    auto& hub = scene.CreateObject("Hub").AddComponent<EventArchitecture::EventManager>();
    hub.OnGameWon = Channel("onGameWon");
    keys = &scene.CreateObject("Keys").AddComponent<KeyDataHandler>();
    // Anchored to the top right corner, with the key area at the top left; the offsets move both
    // inwards.
    counter.SetAnchor({1, 1});
    counter.SetAnchoredPosition({-60, -40});
    keyArea.SetAnchor({0, 1});
    keyArea.SetAnchoredPosition({60, -40});
  }
  // A handler with `copies` flying coins.
  CurrencyMovementHandler& Handler(int copies) {
    engine::SceneObject& o = scene.CreateObject("Flying", &canvas.GetTransform());
    // Kept inactive until the fields below are set, so activation finds the templates, the targets
    // and the number of copies in place.
    o.SetActive(false);
    o.AddComponent<engine::RectTransform>();
    auto& h = o.AddComponent<CurrencyMovementHandler>();
    auto icon = [](const char* name) {
      return engine::Prefab{name, [](engine::SceneObject& root) { root.AddComponent<engine::RectTransform>(); }};
    };
    h.animatedCoinTemplate = icon("Coin");
    h.animatedKeyTemplate = icon("Key");
    h.currencyText = &counter;
    h.keyArea = &keyArea;
    h.maxCoins = copies;
    o.SetActive(true);
    rt.Step();
    return h;
  }
  int RunCoins() { return CoinReward::Instance().CurrentLevelReward(); }

  engine::Canvas& canvas = engine::CreateCanvas("Screens");
  engine::RectTransform& counter = engine::CreateUiElement("Counter", canvas.GetRectTransform());
  engine::RectTransform& keyArea = engine::CreateUiElement("KeyArea", canvas.GetRectTransform());
  KeyDataHandler* keys = nullptr;
};

// A converter asked for 640 coins and the counter gained 200: coins asked for
// while every copy was in the air were dropped. Every coin counts, on landing.
TEST_F(CurrencyFlightTest, CoinsBeyondTheIdleCopiesRideOnTheFlightsInTheAirAndAllCountOnLanding) {
  auto& handler = Handler(2);
  std::vector<int> landed;
  // Two copies share the 30 coins, 15 each, and the callback is told the share of each landing.
  handler.AddCoins({0, 0, 20}, 30, [&landed](int coins) { landed.push_back(coins); });
  EXPECT_EQ(handler.IdleCoins(), 0u);
  EXPECT_EQ(handler.CoinsInFlight(), 30);
  rt.RunFor(0.3);
  handler.AddCoins({0, 0, 20}, 13);  // no idle copy: onto the flight that lands last
  EXPECT_EQ(handler.CoinsInFlight(), 43);
  // 0.6 seconds after the launch, just short of the 0.65 a flight takes; the next 0.1 carries it
  // past.
  rt.RunFor(0.3);
  EXPECT_EQ(RunCoins(), 0);  // still in the air
  rt.RunFor(0.1);
  EXPECT_EQ(RunCoins(), 43);
  // The 13 coins added later came without a callback, so they count in the 43 but are not reported
  // to the first payment's.
  EXPECT_EQ(landed, (std::vector<int>{15, 15}));  // the payment flew as two coins
  EXPECT_EQ(handler.IdleCoins(), 2u);

  // A big payment flies as a few big coins, not as one copy a coin.
  handler.AddCoins({0, 0, 20}, 1000);
  EXPECT_EQ(handler.IdleCoins(), 0u);
  rt.RunFor(0.7);
  EXPECT_EQ(RunCoins(), 1043);

  // Without any copy the coins count at once; once the counter has closed they count no more.
  auto& bare = Handler(0);
  bare.AddCoins({0, 0, 20}, 5, [&landed](int coins) { landed.push_back(coins); });
  EXPECT_EQ(RunCoins(), 1048);
  CoinReward::Instance().CloseCurrentLevelReward();
  // The callback still runs after the close, but with 0, so the caller learns that nothing was
  // counted.
  bare.AddCoins({0, 0, 20}, 5, [&landed](int coins) { landed.push_back(coins); });
  EXPECT_EQ(RunCoins(), 1048);
  EXPECT_EQ(landed, (std::vector<int>{15, 15, 5, 0}));
}

TEST_F(CurrencyFlightTest, AFlightStartsNearThePickupAndLandsOnTheCounterAfterPoint65Seconds) {
  auto& handler = Handler(1);
  const Vec3 pickup{1, 0, 20};
  // The expected start is the pickup's projection; the copy may lie up to spread away from it on
  // each axis.
  const Vec3 onScreen = engine::Camera::Main()->WorldToScreenPoint(pickup);
  handler.AddCoins(pickup, 1);
  // The key's copy comes first, then the coins'.
  engine::SceneObject* coin = &handler.Owner().GetTransform().GetChild(1)->Owner();
  ASSERT_TRUE(coin->ActiveSelf());
  const Vec3 start = coin->GetTransform().Position();
  EXPECT_LE(std::abs(start.x - onScreen.x), handler.spread);
  EXPECT_LE(std::abs(start.y - onScreen.y), handler.spread);

  const Vec3 target = counter.GetTransform().Position();
  const double launched = rt.GetClock().Time();
  // The two-second limit keeps a coin that never lands from looping forever; the time check below
  // would then fail.
  while (RunCoins() == 0 && rt.GetClock().Time() - launched < 2) {
    rt.Step();
    if (RunCoins() == 0) {
      EXPECT_TRUE(coin->ActiveSelf());
    }
  }
  // A landing is only seen at the end of a frame, so the time may be off by one frame of 1/60
  // second.
  EXPECT_NEAR(rt.GetClock().Time() - launched, 0.65, 1.0 / 60 + 1e-6);
  EXPECT_FALSE(coin->ActiveSelf());
  // The copy stays where it landed after being switched off, so its last position can still be
  // compared with the counter.
  EXPECT_NEAR(coin->GetTransform().Position().x, target.x, 1e-3);
  EXPECT_NEAR(coin->GetTransform().Position().y, target.y, 1e-3);
}

TEST_F(CurrencyFlightTest, ASecondKeyWhileOneFliesNeitherFliesNorCounts) {
  // No coin copies are needed: the key has a copy of its own.
  auto& handler = Handler(0);
  handler.AddKey({0, 0, 20});
  handler.AddKey({0, 0, 20});
  rt.RunFor(0.7);
  EXPECT_EQ(keys->KeyCount(), 1);
  EXPECT_EQ(RunCoins(), 0);
  // The first key has landed and its copy is free again, so this one flies and counts.
  handler.AddKey({0, 0, 20});
  rt.RunFor(0.7);
  EXPECT_EQ(keys->KeyCount(), 2);
}

TEST_F(CurrencyFlightTest, DisplayShowsBalancePlusRunCoinsInTheFrameACoinLands) {
  engine::Label& text = MakeLabel("Coins");
  engine::SceneObject& o = Hidden("Popup");
  auto& popup = o.AddComponent<CurrencyPopup>();
  popup.currency = &currency;
  popup.currencyText = &text;
  CoinReward::Instance().IncreaseCurrentLevelReward(7);
  o.SetActive(true);
  // The stored balance of 250 plus the run's 7 coins.
  EXPECT_EQ(text.Text(), "257");

  auto& handler = Handler(1);
  handler.AddCoins({0, 0, 20}, 1);
  for (int frame = 0; frame < 60; ++frame) {
    rt.Step();
    // Checked after each frame, so a display lagging one frame behind the landing would fail.
    // Sixty frames are about a second, enough for the whole flight.
    EXPECT_EQ(text.Text(), std::to_string(250 + RunCoins()));
  }
  EXPECT_EQ(text.Text(), "258");
  currency.AddCurrency(8);
  rt.Step();
  // The balance is now 250 + 8 = 258, and the run's 7 + 1 coins make it 266.
  EXPECT_EQ(text.Text(), "266");
}

TEST_F(CurrencyFlightTest, KeyBadgeShowsTheKeysHeldAndStepsUpInTheFrameAKeyLands) {
  rt.Step();  // the key count reads its stored value first
  keys->SetKeyCount(1);
  engine::Label& text = MakeLabel("KeyCount");
  engine::SceneObject& o = Hidden("Badge");
  auto& badge = o.AddComponent<KeyBadge>();
  badge.countText = &text;
  o.SetActive(true);
  rt.Step();
  EXPECT_EQ(text.Text(), "1");

  auto& handler = Handler(0);
  handler.AddKey({0, 0, 20});
  for (int frame = 0; frame < 60; ++frame) {
    rt.Step();
    // Both sides are read after the same step, so the badge may not trail the count even by a
    // frame.
    EXPECT_EQ(text.Text(), std::to_string(keys->KeyCount()));
  }
  EXPECT_EQ(text.Text(), "2");
  // Spent in the chest room: the badge follows down.
  keys->SetKeyCount(0);
  rt.Step();
  EXPECT_EQ(text.Text(), "0");
}

}  // namespace

TEST_F(CurrencyFlightTest, ALostRunsCoinsLeaveTheCounterAsARedMinusThatFallsAway) {
  engine::Label& text = MakeLabel("Coins");
  engine::Label& drop = MakeLabel("Drop");
  // Switched off first, so that finding it active later can only be the popup's doing.
  drop.Owner().SetActive(false);
  engine::SceneObject& o = Hidden("Popup");
  auto& popup = o.AddComponent<CurrencyPopup>();
  popup.currency = &currency;
  popup.currencyText = &text;
  popup.dropText = &drop;
  CoinReward::Instance().IncreaseCurrentLevelReward(8);
  o.SetActive(true);
  rt.Step();
  EXPECT_FALSE(drop.Owner().ActiveSelf());  // a rise shows no drop

  // Giving up the run's 8 coins takes the display from 258 back to 250, and the drop label shows
  // the difference.
  CoinReward::Instance().ForfeitCurrentLevelReward();
  rt.Step();
  EXPECT_EQ(text.Text(), "250");
  ASSERT_TRUE(drop.Owner().ActiveSelf());
  EXPECT_EQ(drop.Text(), "-8");
  rt.RunFor(CurrencyPopup::kDropSeconds + 0.1);
  EXPECT_FALSE(drop.Owner().ActiveSelf());
}
