// A kill at any save keeps each step a player takes whole or not at all. The
// shipped game runs in-process with the built-in player, which presses the
// screens' buttons through the pointer path as a mouse does: a welcome back,
// purchases of each kind, a won run and a chest room. A first session records
// what every save changed; then the game is forked and the child dies just
// before and just after the save of each step, and the store it leaves is
// opened as the next start would.
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/WallClock.h"
#include "game/content/ContentSet.h"
#include "game/wiring/GameAssets.h"

#include "support/FakeWallClock.h"
#include "support/WiredSession.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, engine::StoredValue>;

// Save data that meets every step early: coins for the shop, two keys with a
// key on the first run's road (so the win fills the third and the chest room
// opens), and a quit five hours before the clock.
void WriteSaveData(const fs::path& dir, const game_test::FakeWallClock& clock) {
  auto opened = engine::PreferenceStore::Open({dir, "preferences.db"});
  if (!opened) throw std::runtime_error(opened.error);
  engine::PreferenceStore& store = *opened.store;
  store.SetInt("currency", 20000);
  store.SetInt("totalCurrency", 20000);
  store.SetInt("keyCount", 2);
  store.SetInt("level", 1);  // the second level, which has a key
  store.SetInt("virtualLevel", 1);
  store.SetString("LastLogin", engine::FormatLocalTime(clock.Now() - std::chrono::hours(5), 0));
}

// Plays from the save data in `dir` until the chest room has been left and the
// next level has started, or for three simulated minutes.
void Play(const fs::path& dir, const engine::PreferenceStoreFaults& faults, const game_test::FakeWallClock& clock,
          std::function<void(engine::PreferenceStore&)> storeOpened = {}) {
  engine::Log::SetEnabled(false);
  game_test::WiredSession::Options options;
  options.seed = 11;
  options.saveData = dir;
  options.faults = faults;
  options.storeOpened = std::move(storeOpened);
  options.wallClock = &clock;
  game_test::WiredSession game(options);
  int chests = 0, runs = 0;
  game.Assets().channels.onChestOpened->Subscribe([&chests](int) { ++chests; });
  game.Assets().channels.onGameStart->Subscribe([&runs] { ++runs; });
  game.Start();
  for (int frame = 0; frame < 60 * 180 && !(chests > 0 && runs > 1); ++frame) game.rt->Step();
  engine::Log::SetEnabled(true);
}

Values Reopened(const fs::path& dir, std::string& notice) {
  auto opened = engine::PreferenceStore::Open({dir, "preferences.db"});
  if (!opened) throw std::runtime_error(opened.error);
  notice = opened.recoveryNotice;
  return opened.store->Values();
}

int IntOf(const Values& v, const std::string& key, int def) {
  auto it = v.find(key);
  const int* i = it == v.end() ? nullptr : std::get_if<int>(&it->second.value);
  return i ? *i : def;
}

bool Changed(const Values& before, const Values& after, const std::string& key) {
  auto a = before.find(key), b = after.find(key);
  if (a == before.end() || b == after.end()) return (a == before.end()) != (b == after.end());
  return !a->second.SameAs(b->second);
}

std::string Text(const engine::StoredValue& v) {
  if (const int* i = std::get_if<int>(&v.value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v.value)) return std::to_string(*f);
  return "\"" + std::get<std::string>(v.value) + "\"";
}

// "key: old -> new, ..." for the keys a save changed.
std::string Diff(const Values& before, const Values& after) {
  std::set<std::string> keys;
  for (const auto& [k, v] : before) keys.insert(k);
  for (const auto& [k, v] : after) keys.insert(k);
  std::string out;
  for (const std::string& k : keys) {
    if (!Changed(before, after, k)) continue;
    auto a = before.find(k), b = after.find(k);
    out += (out.empty() ? "" : ", ") + k + ": " + (a == before.end() ? "-" : Text(a->second)) + " -> " +
           (b == after.end() ? "-" : Text(b->second));
  }
  return out;
}

struct Step {
  std::string kind;
  int commit;
};

// What a save was, by what it changed; every save that moves coins or an
// item must be one whole step.
std::string KindOf(const Values& before, const Values& after, const std::vector<std::string>& stations,
                   std::string& missing) {
  const int coins = IntOf(after, "currency", 250) - IntOf(before, "currency", 250);
  const auto changed = [&](const std::string& key) { return Changed(before, after, key); };
  const auto need = [&](bool part, const char* what) {
    if (!part) missing += std::string(missing.empty() ? "" : ", ") + what;
  };
  if (changed("virtualLevel")) {
    need(coins > 0, "the reward");
    need(changed("level") || changed("chapter"), "the next level");
    need(IntOf(after, "keyCount", 0) == 3, "the run's key");
    return "win";
  }
  if (before.count("LastLogin") && !after.count("LastLogin")) {
    need(coins > 0, "the offline coins");
    return "welcome back";
  }
  // A key spent on a chest; the first chest after extra keys for a video
  // stores the keys left of those.
  if (changed("keyCount")) {
    need(coins > 0, "the chest's prize");
    return "chest";
  }
  for (const char* upgrade : {"upgradeStartUnitKey", "upgradeProduceSpeedKey", "upgradeOfflineEarningKey"})
    if (changed(upgrade)) return coins < 0 ? "paid upgrade" : "free upgrade";
  // Skin 0 is everybody's: the shop marks it owned when it first opens.
  for (int skin = 1; skin < 12; ++skin)
    if (changed(std::to_string(skin))) {
      need(coins < 0, "the skin's price");
      return "skin";
    }
  for (const std::string& station : stations)
    if (changed(station)) return coins < 0 ? "station" : "free station";
  need(coins == 0, "what the coins paid for or came from");
  return "other";
}

TEST(StepKillTest, AKillBeforeOrAfterTheSaveOfAnyStepKeepsTheStepWholeOrNotAtAll) {
  const game_test::FakeWallClock clock;
  game_test::TempDir saved;
  WriteSaveData(saved.Path(), clock);
  std::vector<std::string> stations;
  {
    game::ContentErrors errors;
    const auto content = game::LoadContent(game::DefaultContentDir(), errors);
    ASSERT_TRUE(content) << errors.Format();
    for (const auto& s : content->collections.stations) stations.push_back(s.prefKey);
  }
  const auto copyOfSaveData = [&](const fs::path& to) {
    fs::copy(saved.Path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  };

  // The first session: what each save changed.
  std::vector<Values> states;  // before the first save, then after each one
  {
    game_test::TempDir dir;
    copyOfSaveData(dir.Path());
    engine::PreferenceStore* store = nullptr;
    engine::PreferenceStoreFaults record;
    record.afterCommit = [&](int) { states.push_back(store->Values()); };
    Play(dir.Path(), record, clock, [&](engine::PreferenceStore& s) {
      store = &s;
      states.push_back(s.Values());
    });
  }
  ASSERT_GT(states.size(), 1u);
  std::map<std::string, Step> first;  // the first save of each kind
  for (size_t c = 1; c < states.size(); ++c) {
    std::string missing;
    const std::string kind = KindOf(states[c - 1], states[c], stations, missing);
    EXPECT_EQ(missing, "") << "save " << c << " (a " << kind << ") is not the whole step: " << Diff(states[c - 1], states[c]);
    first.emplace(kind, Step{kind, static_cast<int>(c)});
  }
  for (const char* kind : {"welcome back", "paid upgrade", "skin", "station", "win", "chest"})
    EXPECT_TRUE(first.count(kind)) << "the session never met a " << kind;

  for (const auto& [kind, step] : first) {
    if (kind == "other") continue;
    for (const bool afterIt : {false, true}) {
      SCOPED_TRACE(kind + (afterIt ? ": killed just after its save" : ": killed just before its save"));
      game_test::TempDir dir;
      copyOfSaveData(dir.Path());
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const int at = step.commit;
        engine::PreferenceStoreFaults die;
        if (afterIt)
          die.afterCommit = [at](int c) {
            if (c == at) ::_exit(0);
          };
        else
          die.beforeCommit = [at](int c) {
            if (c == at) ::_exit(0);
            return std::string();
          };
        try {
          Play(dir.Path(), die, clock);
        } catch (...) {
          ::_exit(3);
        }
        ::_exit(2);  // the save never came
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      std::string notice;
      const Values left = Reopened(dir.Path(), notice);
      EXPECT_EQ(notice, "");
      const Values& expected = states[static_cast<size_t>(afterIt ? step.commit : step.commit - 1)];
      EXPECT_EQ(left.size(), expected.size());
      for (const auto& [key, value] : expected) {
        auto it = left.find(key);
        EXPECT_TRUE(it != left.end() && it->second.SameAs(value)) << "\"" << key << "\" is not as the step left it";
      }
    }
  }
}

}  // namespace
