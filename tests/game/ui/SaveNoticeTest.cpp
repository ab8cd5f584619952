/*
 * Checks the card that tells the player about saving trouble, using a real preference store in a
 * temporary directory. A hook before each commit lets a test make writes fail and counts the
 * attempts. Tests run the clock by the notice's own slide, retry and display times, with a small
 * margin, and then look at the card.
 */
#include "game/ui/SaveNotice.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include "support/GameTestSupport.h"

using namespace game;

namespace {

class SaveNoticeTest : public game_test::GameTest {
 protected:
  SaveNoticeTest() {
    engine::PreferenceStoreFaults faults;
    // A non-empty message makes the commit fail with that error, and an empty one lets it through;
    // both count as attempts.
    faults.beforeCommit = [this](int) {
      ++attempts;
      return diskFull ? std::string("database or disk is full") : std::string();
    };
    auto opened = engine::PreferenceStore::Open({dir.Path(), "preferences.db", faults});
    store = std::move(opened.store);
    previous = engine::Preferences::Install(store.get());
    notice.card = &card.AddComponent<engine::RectTransform>();
  }
  ~SaveNoticeTest() override { engine::Preferences::Install(previous); }

  // Declared before the store, so it is destroyed after it and the directory outlives the open
  // database.
  game_test::TempDir dir;
  std::unique_ptr<engine::PreferenceStore> store;
  engine::PreferenceStore* previous = nullptr;
  bool diskFull = false;
  int attempts = 0;
  engine::SceneObject& holder = scene.CreateObject("SaveNotice");
  SaveNotice& notice = holder.AddComponent<SaveNotice>();
  // The card is a child of the notice's object, so hiding the card does not stop the component
  // that must bring it back.
  engine::SceneObject& card = scene.CreateObject("Card", &holder.GetTransform());
};

TEST_F(SaveNoticeTest, SlidesInWhileSavingFailsRetriesAndLeavesOnceSaved) {
  rt.RunFor(0.5);
  EXPECT_FALSE(card.ActiveSelf()) << "nothing to say while saves work";

  diskFull = true;
  EXPECT_FALSE(engine::Preferences::SetInt("currency", 300));
  rt.RunFor(SaveNotice::kSlideSeconds + 0.1);
  EXPECT_TRUE(card.ActiveSelf());
  EXPECT_FLOAT_EQ(notice.Shown(), 1.0f);
  const int before = attempts;
  // Two retry periods and a margin too short for a third give exactly two attempts.
  rt.RunFor(SaveNotice::kRetrySeconds * 2 + 0.1);
  EXPECT_EQ(attempts - before, 2) << "one retry every two seconds";
  EXPECT_TRUE(card.ActiveSelf());

  diskFull = false;
  rt.RunFor(SaveNotice::kRetrySeconds + SaveNotice::kSlideSeconds + 0.1);
  EXPECT_TRUE(store->Status().saved);
  EXPECT_FALSE(card.ActiveSelf());
  store.reset();
  auto reopened = engine::PreferenceStore::Open({dir.Path(), "preferences.db"});
  // The write was refused when it was made, so finding 300 in the file shows that a retry saved
  // the value.
  EXPECT_EQ(reopened.store->GetInt("currency"), 300);
}

// A save found damaged at start is told once the loading screen has gone, for
// a while, and not again on the next scene; a failing save takes the card over.
TEST_F(SaveNoticeTest, TellsOfADamagedSaveOnceAfterLoading) {
  bool due = true;
  engine::SceneObject& loading = scene.CreateObject("Loading");
  // The flag belongs to the caller and the notice clears it once it has told the player, which is
  // how it outlasts a single scene.
  notice.damagedNoticeDue = &due;
  notice.showAfter = &loading;
  rt.RunFor(1.0);
  EXPECT_FALSE(card.ActiveSelf()) << "behind the loading screen it would not be seen";
  EXPECT_TRUE(due);
  loading.SetActive(false);
  rt.RunFor(SaveNotice::kSlideSeconds + 0.1);
  EXPECT_TRUE(card.ActiveSelf());
  EXPECT_TRUE(notice.TellsOfDamage());
  EXPECT_FALSE(due) << "told once: the next scene's card stays quiet";
  rt.RunFor(SaveNotice::kDamagedSeconds + SaveNotice::kSlideSeconds);
  EXPECT_FALSE(card.ActiveSelf());
}

}  // namespace
