// The chest room, the skin shop, the stations and the leaderboard's climb,
// driven headless through their buttons.
#include "engine/prefs/Preferences.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventManager.h"
#include "game/economy/ChestRoom.h"
#include "game/economy/KeyDataHandler.h"
#include "game/economy/SkinData.h"
#include "game/economy/SkinShop.h"
#include "game/economy/StationMap.h"
#include "game/content/GameConfigs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/ui/CollectionParts.h"
#include "game/ui/CollectionScreens.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/SkinPreview.h"

#include "game/ui/ScreenFixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

using engine::Preferences;
using game::AdAvailability;

// Gives the economy screen tests one purse, one set of configs, one skin store and one key
// handler, all living in the same runtime, so a purchase made through one component can be read
// back through another. The members with initialisers are ready before the constructor body runs,
// which is why the body can already fill in configs.
class CollectionsTest : public game_test::ScreenFixture {
 protected:
  CollectionsTest() {
    configs.currency = &currency;
    configs.maxPrize = 300;
    configs.skinPrice = 500;
    configs.rareSkinPrice = 1500;
    // The hub gets its channels before the first step, so components created later in a test find
    // it complete.
    auto& hub = scene.CreateObject("Hub").AddComponent<EventArchitecture::EventManager>();
    hub.OnGameWon = Channel("won");
    hub.OnExitMap = Channel("exitMap");
    hub.OnExitShop = Channel("exitShop");
    keys = &services.AddComponent<game::KeyDataHandler>();
    rt.Step();
  }
  // The button is made as a child of the given parent, so it becomes visible in the hierarchy only
  // together with that parent.
  engine::Button& Shown(const std::string& name, engine::SceneObject& parent) {
    engine::Button& b = MakeButton(name, &parent);
    b.Owner().AddComponent<engine::RectTransform>();
    return b;
  }

  engine::RoutineSystem& routines = rt.AddSubsystem<engine::RoutineSystem>();
  game::GameConfigs& configs = rt.Assets().Create<game::GameConfigs>();
  game::SkinData& skinData = rt.Assets().Create<game::SkinData>();
  game::KeyDataHandler* keys = nullptr;
};

// ---- the chest room ------------------------------------------------------------------

struct ChestRoom {
  game::ChestManager* room;
  std::vector<game::ChestButton*> chests;
  engine::Button *extra, *noThanks, *next;
};

// Builds a room of nine chests under the holder and wires its three buttons. The holder must still
// be inactive here, and gameConfigs is left to the caller, who sets it before switching the holder
// on.
ChestRoom MakeRoom(CollectionsTest& t, engine::SceneObject& holder, engine::Button& extra, engine::Button& no,
                   engine::Button& next) {
  ChestRoom r{};
  r.room = &holder.AddComponent<game::ChestManager>();
  r.extra = &extra, r.noThanks = &no, r.next = &next;
  r.room->extraKeyButton = &extra;
  r.room->noThanksButton = &no;
  r.room->continueButton = &next;
  for (int i = 0; i < 9; ++i) {
    auto& o = engine::CreateObject("chest", &holder.GetTransform());
    auto& c = o.AddComponent<game::ChestButton>();
    c.button = &o.AddComponent<engine::Button>();
    r.chests.push_back(&c);
  }
  (void)t;
  return r;
}

// Walks one visit from no keys, through three keys and the advertisement's three more, to the
// exit. Six of the nine chests are opened, so the visit ends because the keys run out and not
// because the chests do.
TEST_F(CollectionsTest, ChestRoomSpendsEachKeyOnAPrizeThenOffersThreeMoreOnceThenTheWayOut) {
  Ads(AdAvailability::Always);
  engine::SceneObject& holder = Hidden("ChestRoom");
  engine::Button &extra = Shown("extra", holder), &no = Shown("no", holder), &next = Shown("next", holder);
  ChestRoom r = MakeRoom(*this, holder, extra, no, next);
  r.room->gameConfigs = &configs;

  // With no key a chest stays shut.
  keys->SetKeyCount(0);
  holder.SetActive(true);
  // The balance is compared with itself rather than with a fixed number, so the check does not
  // depend on the starting coins.
  const int before = currency.CurrentCurrency();
  r.room->OpenChest(*r.chests[0]);
  EXPECT_EQ(currency.CurrentCurrency(), before);
  EXPECT_TRUE(r.chests[0]->button->Interactable());

  keys->SetKeyCount(3);
  std::set<int> prizes;
  for (int i = 0; i < 3; ++i) {
    // Read anew for each chest, because the prize is checked as the difference made by this one
    // opening.
    const int balance = currency.CurrentCurrency();
    r.room->OpenChest(*r.chests[static_cast<size_t>(i)]);
    const int prize = r.room->Prize();
    // Prizes come in tens from 10 up to configs.maxPrize, which the fixture set to 300.
    EXPECT_EQ(prize % 10, 0);
    EXPECT_GE(prize, 10);
    EXPECT_LE(prize, 300);
    EXPECT_EQ(currency.CurrentCurrency(), balance + prize);
    EXPECT_FALSE(r.chests[static_cast<size_t>(i)]->button->Interactable());  // each chest opens once
  }
  // The last key is stored as spent at once; the offer shows, its way out two seconds later.
  EXPECT_EQ(Preferences::GetInt("keyCount", -1), 0);
  EXPECT_TRUE(extra.Owner().ActiveSelf());
  EXPECT_FALSE(no.Owner().ActiveSelf());
  // The two runs bracket the two-second delay: still hidden at 1.9 s, shown at 2.1 s.
  rt.RunFor(1.9);
  EXPECT_FALSE(no.Owner().ActiveSelf());
  rt.RunFor(0.2);
  EXPECT_TRUE(no.Owner().ActiveSelf());

  extra.Click();
  rt.RunFor(1.5);  // the advertisement
  EXPECT_EQ(keys->KeyCount(), 3);
  // This flag is what makes the offer a single one: with it set, running out of keys a second time
  // leads to the continue button instead.
  EXPECT_TRUE(r.room->HasGetRewarded());
  EXPECT_FALSE(extra.Owner().ActiveSelf());
  // Chests 0 to 2 are already open and no longer interactable, so the rewarded keys go to chests 3
  // to 5.
  for (int i = 3; i < 6; ++i) r.room->OpenChest(*r.chests[static_cast<size_t>(i)]);
  // Spent again: only the way out now.
  EXPECT_TRUE(next.Owner().ActiveSelf());
  EXPECT_FALSE(extra.Owner().ActiveSelf());
}

// A chest tapped with no key left shakes and the room says so; declining more
// keys ends the visit, and the chests left closed show what they held, dimmed
// and unpaid, before the room goes on.
TEST_F(CollectionsTest, ChestRoomAnswersATapWithoutAKeyAndRevealsTheRestAtTheEnd) {
  Ads(AdAvailability::Always);
  engine::SceneObject& holder = Hidden("ChestRoom");
  engine::Button &extra = Shown("extra", holder), &no = Shown("no", holder), &next = Shown("next", holder);
  ChestRoom r = MakeRoom(*this, holder, extra, no, next);
  r.room->gameConfigs = &configs;
  engine::SceneObject& note = engine::CreateObject("note", &holder.GetTransform());
  r.room->noKeyNote = &note;
  for (game::ChestButton* c : r.chests) {
    c->missedShade = &engine::CreateObject("missed", &c->Owner().GetTransform());
    r.room->chests.push_back(c);
  }
  int left = 0;
  r.room->onLeave.Add([&] { ++left; });
  keys->SetKeyCount(1);
  holder.SetActive(true);
  r.room->OpenChest(*r.chests[0]);
  const int paid = currency.CurrentCurrency();
  r.room->OpenChest(*r.chests[1]);
  EXPECT_TRUE(note.ActiveSelf());
  EXPECT_FALSE(r.chests[1]->IsOpen());
  rt.RunFor(2.1);
  EXPECT_FALSE(note.ActiveSelf()) << "said for a while";

  no.Click();
  EXPECT_EQ(left, 0) << "the reveal is seen first";
  rt.RunFor(game::ChestManager::kRevealSeconds + 0.1);
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(r.chests[0]->missedShade->ActiveSelf()) << "the chest won is not dimmed";
  for (size_t i = 1; i < r.chests.size(); ++i) {
    EXPECT_TRUE(r.chests[i]->IsOpen()) << i;
    EXPECT_TRUE(r.chests[i]->missedShade->ActiveSelf()) << i;
  }
  EXPECT_EQ(currency.CurrentCurrency(), paid) << "a revealed prize is not paid";
}

// Keys picked up in a lost run are not kept: the count drops back to the
// stored one at the loss, so the lose screen and the menu after agree.
TEST_F(CollectionsTest, ALostRunDropsTheKeysItPickedUpAndKeepsTheStoredOnes) {
  Preferences::SetInt("keyCount", 1);
  auto* lost = Channel("lost");
  auto& held = scene.CreateObject("RunKeys").AddComponent<game::KeyDataHandler>();
  held.onGameLost = lost;
  rt.Step();
  held.AddKey(2);
  lost->Raise();
  EXPECT_EQ(held.KeyCount(), 1);

  held.AddKey(1);  // a won run stores its keys...
  held.SaveKeys();
  held.AddKey(1);
  lost->Raise();  // ...and only the next run's are dropped
  EXPECT_EQ(held.KeyCount(), 2);
  EXPECT_EQ(Preferences::GetInt("keyCount", 0), 2);
}

// ---- the skin shop -------------------------------------------------------------------

struct Shop {
  game::SkinManager* shop;
  engine::Button* buy;
};

Shop MakeShop(CollectionsTest& t, engine::SceneObject& holder, game::GameConfigs& configs, game::Currency& currency,
              game::SkinData& skinData) {
  Shop s{};
  s.shop = &holder.AddComponent<game::SkinManager>();
  s.shop->gameConfigs = &configs;
  s.shop->currency = &currency;
  s.shop->skinData = &skinData;
  for (int i = 0; i < 6; ++i) {
    auto& o = engine::CreateObject("slot", &holder.GetTransform());
    auto& c = o.AddComponent<game::SkinContent>();
    c.button = &o.AddComponent<engine::Button>();
    c.checkmark = &engine::CreateObject("check", &o.GetTransform());
    c.starParticle = &engine::CreateObject("stars", &o.GetTransform());
    c.starParticle->AddComponent<game::screens::parts::Burst>();
    c.starParticle->SetActive(false);
    s.shop->slots.push_back(&c);
  }
  (void)t;
  return s;
}

// Buys the common set empty. Skin 0 is owned from the start, so five purchases at 500 coins each
// finish the six slots.
TEST_F(CollectionsTest, SkinShopSellsEachSkinOfASetOnceAndOnlyForEnoughCoins) {
  engine::SceneObject& holder = Hidden("Shop");
  Shop s = MakeShop(*this, holder, configs, currency, skinData);
  holder.SetActive(true);
  rt.Step();
  // A fresh install owns and wears common skin 0.
  EXPECT_EQ(Preferences::GetInt("0", 0), 1);
  EXPECT_EQ(s.shop->SelectedSkin(), s.shop->slots[0].Get());
  EXPECT_EQ(s.shop->OnOffer().size(), 5u);

  // Too few coins: nothing is charged and nothing rolls.
  currency.SetCurrency(499);
  s.shop->SkinBuy();
  EXPECT_EQ(currency.CurrentCurrency(), 499);
  EXPECT_TRUE(s.shop->CanBuy());

  // Seeded with the skin owned from the start, so winning skin 0 would fail the insert below just
  // like any other repeat.
  std::set<int> owned{0};
  currency.SetCurrency(5 * 500);
  for (int purchase = 0; purchase < 5; ++purchase) {
    s.shop->SkinBuy();
    // The price is taken when the roulette starts, not when it lands: after the first call the
    // balance is already 2000.
    EXPECT_EQ(currency.CurrentCurrency(), 2500 - 500 * (purchase + 1));
    s.shop->SkinBuy();  // refused while the roulette runs
    EXPECT_EQ(currency.CurrentCurrency(), 2500 - 500 * (purchase + 1));
    // The roulette takes two seconds: buying is still blocked at 1.9 s and free again at 2.1 s.
    rt.RunFor(1.9);
    EXPECT_FALSE(s.shop->CanBuy());
    rt.RunFor(0.2);
    // An assertion that stops the test, since the skin index read next means nothing until the
    // roulette has landed.
    ASSERT_TRUE(s.shop->CanBuy());
    const int won = skinData.CurrentSkinIndex();
    EXPECT_TRUE(owned.insert(won).second) << "skin " << won << " was sold twice";
    // Ownership is stored under the skin's index written as plain text, so skin 3 has the key "3".
    EXPECT_EQ(Preferences::GetInt(std::to_string(won), 0), 1);
  }
  // The whole common set is owned: buying does nothing more.
  currency.SetCurrency(5000);
  s.shop->SkinBuy();
  EXPECT_EQ(currency.CurrentCurrency(), 5000);
  // Equipping a rare skin leaves no checkmark in the common set.
  skinData.SaveSkin(7);
  s.shop->ShowCommonSet();
  EXPECT_EQ(s.shop->SelectedSkin(), nullptr);
}

// The stand keeps the skin worn before until the roulette lands: showing the
// prize at payment would spoil the draw.
TEST_F(CollectionsTest, SkinStandRevealsTheSkinWonOnlyWhenTheRouletteLands) {
  services.AddComponent<game::SkinDataHandler>().skinData = &skinData;
  engine::SceneObject& holder = Hidden("Shop");
  Shop s = MakeShop(*this, holder, configs, currency, skinData);
  auto& stand = engine::CreateObject("stand", &holder.GetTransform()).AddComponent<game::SkinPreviewModel>();
  stand.gameConfigs = &configs;
  stand.shop = s.shop;
  holder.SetActive(true);
  rt.RunFor(0.1);
  ASSERT_EQ(stand.ShownSkin(), 0);

  currency.SetCurrency(500);
  s.shop->SkinBuy();
  const int won = skinData.CurrentSkinIndex();
  ASSERT_NE(won, 0);
  rt.RunFor(1.5);
  ASSERT_TRUE(s.shop->IsRolling());
  EXPECT_EQ(stand.ShownSkin(), 0) << "the prize shows before the roulette lands";
  rt.RunFor(0.7);
  ASSERT_FALSE(s.shop->IsRolling());
  EXPECT_EQ(stand.ShownSkin(), won);

  // Equipping an owned skin by its slot shows at once.
  s.shop->SkinSelect(*s.shop->slots[0].Get());
  rt.RunFor(0.05);
  EXPECT_EQ(stand.ShownSkin(), 0);
}

// A set all owned says so on its purchase button, which then takes no press;
// the other set, with skins left, still sells.
TEST_F(CollectionsTest, TheBuyButtonOfAFullyOwnedSetIsInertAndSaysAllCollected) {
  for (int skin = 0; skin < 6; ++skin) Preferences::SetInt(std::to_string(skin), 1);
  engine::Canvas& canvas = engine::CreateCanvas("Screens");
  game::CollectionRefs refs;
  refs.gameConfigs = &configs;
  refs.currency = &currency;
  refs.skinData = &skinData;
  const game::screens::SkinShopParts parts = game::screens::BuildSkinShop(canvas.GetRectTransform(), refs);
  parts.screen->SetActive(true);
  rt.Step();
  rt.Step();
  engine::Button& buy = *parts.manager->buyButton.Get();
  auto said = [&buy](const std::string& name) {
    for (engine::Label* l : buy.Owner().GetComponentsInChildren<engine::Label>())
      if (l->Owner().Name() == name) return true;
    return false;
  };
  EXPECT_FALSE(buy.Interactable());
  EXPECT_TRUE(said("AllCollected"));
  EXPECT_FALSE(said("Price"));
  parts.manager->rareButton->Click();
  rt.Step();
  EXPECT_TRUE(buy.Interactable());
  EXPECT_FALSE(said("AllCollected"));
  EXPECT_TRUE(said("Price"));
}

// The video's reward follows the set on show, as its label says; a win's star is a
// short burst, gone with the set it was won in; a skin not owned is never ticked.
TEST_F(CollectionsTest, SkinShopRewardFollowsTheSetAndTheWinsStarBurstsBriefly) {
  configs.skinPriceAD = 150;
  configs.rareSkinPriceAD = 300;
  Ads(AdAvailability::Always);
  engine::SceneObject& holder = Hidden("Shop");
  Shop s = MakeShop(*this, holder, configs, currency, skinData);
  engine::Label& reward = MakeLabel("Reward");
  s.shop->rewardText = &reward;
  s.shop->rewardButton = &MakeButton("RewardButton");
  holder.SetActive(true);
  rt.Step();
  currency.SetCurrency(0);
  for (const bool rare : {false, true}) {
    SCOPED_TRACE(rare ? "rare" : "common");
    rare ? s.shop->ShowRareSet() : s.shop->ShowCommonSet();
    const int amount = rare ? 300 : 150;
    EXPECT_EQ(reward.Text(), "+" + std::to_string(amount));
    const int before = currency.CurrentCurrency();
    s.shop->rewardButton->Click();
    rt.RunFor(1.2);
    EXPECT_EQ(currency.CurrentCurrency(), before + amount);
  }

  s.shop->ShowCommonSet();
  currency.SetCurrency(500);
  s.shop->SkinBuy();
  rt.RunFor(2.1);
  game::SkinContent* won = s.shop->SelectedSkin();
  ASSERT_NE(won, nullptr);
  EXPECT_TRUE(won->starParticle->ActiveSelf());
  s.shop->ShowRareSet();
  EXPECT_FALSE(won->starParticle->ActiveSelf()) << "the star does not follow into the other set";
  s.shop->ShowCommonSet();
  won->PlayStarParticle();
  rt.RunFor(1.0);
  EXPECT_FALSE(won->starParticle->ActiveSelf()) << "a burst, not a loop";

  skinData.SaveSkin(3);  // a record from before skins had to be owned to be worn
  ASSERT_FALSE(game::IsSkinOwned(3));
  s.shop->ShowCommonSet();
  EXPECT_EQ(s.shop->SelectedSkin(), nullptr);
}

// ---- stations ------------------------------------------------------------------------

TEST_F(CollectionsTest, StationIsBoughtOnceThenOpensItsCloseUp) {
  Ads(AdAvailability::Never);
  engine::SceneObject& spot = Hidden("Station");
  auto& station = spot.AddComponent<game::Station>();
  station.price = 300;
  station.prefKey = "station-test";
  station.currency = &currency;
  auto& rewarded = rt.Assets().Create<EventArchitecture::StringGameEvent>("onStationRewarded");
  int videoUnlocks = 0;
  rewarded.Subscribe([&](const std::string&) { ++videoUnlocks; });
  station.onRewarded = &rewarded;
  engine::SceneObject &price = scene.CreateObject("price", &spot.GetTransform()),
                      &advert = scene.CreateObject("advert", &spot.GetTransform()),
                      &model = scene.CreateObject("model", &spot.GetTransform()),
                      &nearCam = scene.CreateObject("near", &spot.GetTransform());
  station.priceContainer = &price;
  station.rewardedContainer = &advert;
  station.model = &model;
  station.nearCam = &nearCam;
  model.SetActive(false);
  nearCam.SetActive(false);

  // Unaffordable, and no advertisement to be had: a tap does nothing.
  currency.SetCurrency(299);
  spot.SetActive(true);
  rt.Step();
  EXPECT_TRUE(advert.ActiveSelf());
  EXPECT_FALSE(price.ActiveSelf());
  station.OnSelected();
  rt.RunFor(1.5);
  EXPECT_FALSE(station.IsUnlocked());

  // A price equal to the balance is affordable.
  currency.SetCurrency(300);
  rt.Step();
  EXPECT_TRUE(price.ActiveSelf());
  station.OnSelected();
  rt.Step();
  EXPECT_EQ(currency.CurrentCurrency(), 0);
  EXPECT_TRUE(station.IsUnlocked());
  EXPECT_EQ(Preferences::GetInt("station-test", 0), 1);
  EXPECT_TRUE(model.ActiveSelf());
  EXPECT_EQ(videoUnlocks, 0) << "bought, not rewarded";

  // Already unlocked: a tap opens the close-up and charges nothing.
  currency.SetCurrency(1000);
  station.OnSelected();
  EXPECT_EQ(currency.CurrentCurrency(), 1000);
  EXPECT_TRUE(station.IsCloseUpOpen());

  // The next scene's station knows it is bought before its map was ever opened.
  auto& later = Hidden("Station again").AddComponent<game::Station>();
  later.prefKey = "station-test";
  EXPECT_TRUE(later.IsUnlocked());
}

TEST_F(CollectionsTest, AStationUnlockedForAVideoSaysSoOnItsChannel) {
  Ads(AdAvailability::Always);
  auto& rewarded = rt.Assets().Create<EventArchitecture::StringGameEvent>("onStationRewarded");
  std::vector<std::string> heard;
  rewarded.Subscribe([&](const std::string& key) { heard.push_back(key); });
  engine::SceneObject& spot = Hidden("Station");
  auto& station = spot.AddComponent<game::Station>();
  station.price = 300;
  station.prefKey = "station-test";
  station.currency = &currency;
  station.onRewarded = &rewarded;
  currency.SetCurrency(0);
  spot.SetActive(true);
  rt.Step();
  station.OnSelected();
  rt.RunFor(1.5);  // the video plays
  EXPECT_TRUE(station.IsUnlocked());
  EXPECT_EQ(currency.CurrentCurrency(), 0);
  EXPECT_EQ(heard, std::vector<std::string>{"station-test"});
}

// ---- the leaderboard -----------------------------------------------------------------

TEST_F(CollectionsTest, RankUpAmountFollowsTheTableToItsEnds) {
  configs.rankUpPointUntil1000 = 60;
  configs.rankUpPointUntil750 = 40;
  configs.rankUpPointUntil500 = 25;
  configs.rankUpPointUntil100 = 8;
  configs.rankUpPointUntil1 = 2;
  const std::pair<int, int> table[] = {{1500, 60}, {1000, 60}, {999, 40}, {750, 40}, {749, 25}, {500, 25},
                                       {499, 8},   {100, 8},   {99, 2},   {2, 2},    {1, 0},    {1501, -7}, {0, -7}};
  // A negative fallback cannot be confused with any amount in the table.
  for (auto [rank, k] : table) EXPECT_EQ(game::RankUpAmount(configs, rank, -7), k) << "rank " << rank;
}

class LeaderboardClimbTest : public CollectionsTest {
 protected:
  // Builds a board of 60 rows and lets it run its climb. The rank is stored before the list is
  // activated, because the climb starts from the stored value.
  game::PersonManager& Board(int storedRank) {
    Preferences::SetInt(game::kPlayerRankKey, storedRank);
    engine::SceneObject& list = Hidden("Rows");
    auto& persons = list.AddComponent<game::PersonManager>();
    persons.currency = &currency;
    persons.gameConfigs = &configs;
    // Two names for 60 rows, so the board has to manage with fewer names than rows.
    persons.textSourceData = std::string("Ana\nBo");
    for (int i = 0; i < 60; ++i) {
      auto& row = scene.CreateObject("row", &list.GetTransform());
      auto& panel = row.AddComponent<game::PersonPanel>();
      panel.rank = &row.AddComponent<engine::Label>("");
      auto& coins = scene.CreateObject("coins", &row.GetTransform());
      panel.currency = &coins.AddComponent<engine::Label>("");
      panel.diamondImage = &scene.CreateObject("diamond", &row.GetTransform());
      persons.rows.push_back(&panel);
      // Kept in row order, so labels[i] holds the rank and coin labels of row i.
      labels.push_back({panel.rank.Get(), panel.currency.Get()});
    }
    list.SetActive(true);
    rt.Step();
    return persons;
  }
  std::vector<std::pair<engine::Label*, engine::Label*>> labels;
};

// No stored rank counts as 1500, and a climb of 40 ends at 1460. The old rank sits on row 44 and
// ranks fall by one per row upwards, so the player lands on row 44 - 40 = 4.
TEST_F(LeaderboardClimbTest, AFreshPlayerClimbsAndLandsOnTheRowWithTheirOwnTotal) {
  configs.rankUpPointUntil1000 = 40;
  game::PersonManager& persons = Board(0);  // absent: 1500
  EXPECT_EQ(persons.PlayerRank(), 1460);
  EXPECT_EQ(Preferences::GetInt(game::kPlayerRankKey, 0), 1460);
  EXPECT_EQ(labels[44].first->Text(), "#1500");
  const int total = currency.TotalEarnedCurrency();
  EXPECT_EQ(labels[4].first->Text(), "#1460");
  EXPECT_EQ(labels[4].second->Text(), std::to_string(total));
  // The row above must have earned strictly more and the row below strictly less, otherwise the
  // player's total would contradict the rank.
  EXPECT_GT(std::stoi(labels[3].second->Text()), total);
  EXPECT_LT(std::stoi(labels[5].second->Text()), total);
}

// From rank 3 the configured 5 is cut to 2, so the player stops at rank 1 on row 44 - 2 = 42.
TEST_F(LeaderboardClimbTest, NearTheTopTheClimbStopsAtOneAndNoRowAboveItShows) {
  configs.rankUpPointUntil1 = 5;
  game::PersonManager& persons = Board(3);
  EXPECT_EQ(persons.PlayerRank(), 1);
  EXPECT_EQ(persons.RankUpAmountValue(), 2);
  EXPECT_EQ(labels[42].first->Text(), "#1");
  EXPECT_EQ(labels[42].second->Text(), std::to_string(currency.TotalEarnedCurrency()));
  // Counting on upwards, rows 41 to 0 would carry ranks 0 to -41, so they stay blank.
  for (int row = 0; row < 42; ++row) EXPECT_EQ(labels[static_cast<size_t>(row)].first->Text(), "") << row;

  // At the top nobody moves.
  labels.clear();
  game::PersonManager& again = Board(1);
  EXPECT_EQ(again.RankUpAmountValue(), 0);
  EXPECT_EQ(again.PlayerRank(), 1);
  // With a climb of 0 the player stays on row 44, and the row directly above is already blank.
  EXPECT_EQ(labels[44].first->Text(), "#1");
  EXPECT_EQ(labels[43].first->Text(), "");
}

// At every frame of the climb the player's row agrees with the rows: every
// rival ranked above the rank it shows has more coins than the total it
// shows, every rival below fewer; it starts at the last climb's total and
// lands on the new rank and total within a couple of seconds.
TEST_F(LeaderboardClimbTest, TheRowsAgreeWithThePlayerAtEveryFrameOfAQuickClimb) {
  configs.rankUpPointUntil1000 = 40;
  configs.scrollSpeed = 5;
  Preferences::SetInt(game::kBoardTotalKey, 900);
  currency.AddCurrency(1400);  // a lifetime total above the last climb's
  engine::Canvas& canvas = engine::CreateCanvas("Screens");
  game::CollectionRefs refs;
  refs.gameConfigs = &configs;
  refs.currency = &currency;
  refs.onGameWon = Channel("won");
  const game::screens::LeaderboardParts board = game::screens::BuildLeaderboard(canvas.GetRectTransform(), refs, true);
  auto* you = board.screen->GetComponent<game::LeaderBoardManager>();
  auto* persons = board.screen->GetComponentInChildren<game::PersonManager>(true);
  ASSERT_NE(persons, nullptr);
  board.screen->SetActive(true);
  const int total = currency.TotalEarnedCurrency();
  double seconds = 0;
  int frames = 0;
  for (; you->Climbed() < 1 && seconds < 5; ++frames) {
    rt.Step();
    seconds += 1.0 / 60;
    const int rank = std::stoi(you->playerRank->Text().substr(1));
    const int coins = std::stoi(you->playerCurrency->Text());
    for (const auto& weak : persons->rows) {
      const std::string rowRank = weak->rank->Text();
      if (rowRank.empty()) continue;
      if (std::stoi(rowRank.substr(1)) == rank) {
        EXPECT_TRUE(weak->IsVeiled() && !weak->rank->Owner().ActiveInHierarchy())
            << "frame " << frames << ": a second #" << rank << " shows beside the player's";
        continue;
      }
      const int rowCoins = std::stoi(weak->currency->Text());
      if (std::stoi(rowRank.substr(1)) < rank)
        EXPECT_GT(rowCoins, coins) << "frame " << frames << ": " << rowRank << " above #" << rank;
      else
        EXPECT_LT(rowCoins, coins) << "frame " << frames << ": " << rowRank << " below #" << rank;
    }
    if (frames == 1) {
      EXPECT_EQ(rank, 1500);
      EXPECT_EQ(coins, 900) << "the climb starts from the last one's total";
    }
  }
  EXPECT_LT(seconds, 2.5) << "a quick climb";
  EXPECT_EQ(you->playerRank->Text(), "#1460");
  EXPECT_EQ(you->playerCurrency->Text(), std::to_string(total));
  EXPECT_EQ(Preferences::GetInt(game::kBoardTotalKey, 0), total);
}

// A look from the menu shows the total as it is now (offline coins included):
// the next climb must start from that, not from the last climb's.
TEST_F(LeaderboardClimbTest, ALookFromTheMenuIsWhereTheNextClimbStarts) {
  Preferences::SetInt(game::kBoardTotalKey, 900);
  currency.AddCurrency(1400);
  Preferences::SetInt(game::kPlayerRankKey, 1200);
  engine::SceneObject& list = Hidden("Look");
  auto& look = list.AddComponent<game::PersonManager>();
  look.currency = &currency;
  look.climb = false;
  list.SetActive(true);
  rt.Step();
  EXPECT_EQ(look.TotalBefore(), currency.TotalEarnedCurrency());
  EXPECT_EQ(Preferences::GetInt(game::kBoardTotalKey, 0), currency.TotalEarnedCurrency());
  EXPECT_EQ(game::StoredRank(), 1200) << "a look moves nobody";
}

}  // namespace
