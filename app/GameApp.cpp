#include "app/GameApp.h"

#include "app/FrameDump.h"
#include "app/PacingLog.h"
#include "app/QuitSignals.h"
#include "app/RunLog.h"
#include "app/SessionLimits.h"
#include "app/SystemWallClock.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/localization/DeviceLanguage.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/platform/Window.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayInput.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/FrameBudget.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "framework/events/LogController.h"
#include "game/content/ContentSet.h"
#include "game/economy/Currency.h"
#include "game/economy/OfflineEarnings.h"
#include "game/economy/SkinShop.h"
#include "game/economy/Upgrade.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProjectLayers.h"
#include "game/services/Cohort.h"
#include "game/services/LocalPublisherSdk.h"
#include "game/ui/Leaderboard.h"
#include "game/text/LocalizationManager.h"
#include "game/wiring/GameAssets.h"
#include "game/wiring/GameSession.h"
#include "game/wiring/SaveDataRanges.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>

namespace app {

namespace fs = std::filesystem;

struct GameApp::State {
  // Declared in the order they must be built; destroyed in reverse.
  SystemWallClock wallClock;  // read until the game's last save at quit
  std::unique_ptr<engine::PreferenceStore> store;
  std::optional<game::ContentSet> content;
  engine::LocalizationTable localization;
  std::unique_ptr<game::LocalPublisherSdk> sdk;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<game::GameSession> session;
  std::unique_ptr<engine::ReplayRecorder> recorder;
  std::optional<engine::ReplayData> replay;
  RunLog runs;
  std::optional<FrameDump> frames;
  fs::path dataDir;
  bool saveWasDamaged = false;  // found damaged and kept aside at start
  bool headless = true;
  bool screenshotTaken = false;

  // The frame loop's own state, from Start to Finish.
  std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
  SessionLimits limits;
  PacingLog pacing;  // said in a window only: headless there is no wall clock to keep
  CollectionsState collectionsBefore;
  engine::Input* input = nullptr;
  const engine::ScriptedInput* replayInput = nullptr;
  std::optional<engine::FrameBudget> budget;
  std::chrono::steady_clock::time_point loopStart, lastDraw;
  double simulatedAtLoopStart = 0;
  int exitCode = 0;
  bool quit = false;
};

GameApp::GameApp(Options options, QuitSignals& quitSignals, AppPlatform platform)
    : options_(std::move(options)),
      quitSignals_(quitSignals),
      platform_(std::move(platform)),
      state_(std::make_unique<State>()) {}

GameApp::~GameApp() {
  if (!state_) return;
  TearDown();
  state_->store.reset();
}

void GameApp::TearDown() {
  // The game's assets write their last values at quit, while the store is open.
  state_->session.reset();
  if (state_->runtime) state_->runtime->Quit();
  state_->renderer.reset();
  state_->window.reset();
  state_->runtime.reset();
  game::PublisherSdk::Install(nullptr);
  state_->sdk.reset();
}

namespace {

// A window keeps real time down to 10 drawn frames a second; slower drawing slows the game.
constexpr int kMaxFramesPerDraw = 6;

double WallSeconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

engine::ReplayOptions OptionsForReplay(const Options& o) {
  engine::ReplayOptions r;
  if (o.autoplay) r.Set("--autoplay", "");
  if (o.levels) r.Set("--levels", std::to_string(*o.levels));
  if (o.language) r.Set("--language", *o.language);
  // The cohort moves the cross-promotion, which takes taps: a replay needs the same one.
  if (o.cohort) r.Set("--cohort", *o.cohort);
  return r;
}

// Read back from the save data, as the next start of the game would see it.
CollectionsState CollectionsNow(const game::ContentSet& content) {
  CollectionsState state;
  for (int i = 0; i < 12; ++i)
    if (i == 0 || game::IsSkinOwned(i)) state.skinsOwned.push_back(i);  // the first skin is everybody's
  state.skinEquipped = engine::Preferences::GetInt("Skin", 0);
  for (const auto& station : content.collections.stations)
    if (engine::Preferences::GetInt(station.prefKey, 0) != 0) state.stationsUnlocked.push_back(station.name);
  state.rank = game::StoredRank();
  return state;
}

// "skin-N" for each skin and the save key of each station owned in `after` but not in `before`.
std::vector<std::string> NewlyCollected(const CollectionsState& before, const CollectionsState& after,
                                        const game::ContentSet& content) {
  std::vector<std::string> items;
  for (int skin : after.skinsOwned)
    if (std::find(before.skinsOwned.begin(), before.skinsOwned.end(), skin) == before.skinsOwned.end())
      items.push_back("skin-" + std::to_string(skin));
  for (const auto& station : content.collections.stations) {
    const auto owned = [&](const CollectionsState& c) {
      return std::find(c.stationsUnlocked.begin(), c.stationsUnlocked.end(), station.name) != c.stationsUnlocked.end();
    };
    if (owned(after) && !owned(before)) items.push_back(station.prefKey);
  }
  return items;
}

}  // namespace

int GameApp::Run() {
  if (const std::optional<int> failed = Start()) return *failed;
  for (;;) {
    const FrameOutcome outcome = Frame();
    if (!outcome.running) break;
    if (outcome.idleSeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(outcome.idleSeconds));
  }
  return Finish();
}

std::optional<int> GameApp::Start() {
  State& s = *state_;

  // A replay brings its own seed and options.
  if (options_.replay) {
    auto loaded = engine::LoadReplay(*options_.replay, VOLTCHAIN_VERSION);
    if (!loaded.data) {
      std::cerr << "voltchain: cannot replay " << options_.replay->string() << ": " << loaded.error << "\n";
      return 1;
    }
    s.replay = std::move(loaded.data);
    options_.seed = s.replay->seed;
    options_.autoplay = false;  // the recorded input already holds what the player did
    if (const std::string* levels = s.replay->options.Find("--levels")) {
      options_.levels = ParseLevels(*levels);
      if (!options_.levels) {
        std::cerr << "voltchain: cannot replay " << options_.replay->string() << ": its --levels \"" << *levels
                  << "\" is not a whole number from 1 to " << kMaxLevels << "\n";
        return 1;
      }
    }
    if (auto language = s.replay->options.Find("--language")) options_.language = std::string(*language);
    if (auto cohort = s.replay->options.Find("--cohort")) {
      const auto& known = game::KnownCohorts();
      if (std::find(known.begin(), known.end(), *cohort) == known.end()) {
        std::cerr << "voltchain: cannot replay " << options_.replay->string() << ": its --cohort \"" << *cohort
                  << "\" is not a cohort of this game\n";
        return 1;
      }
      options_.cohort = std::string(*cohort);
    }
  }

  std::optional<std::string> language;
  if (options_.language) {
    language = engine::DeviceLanguage::FromName(*options_.language);
    if (!language) {
      std::cerr << "voltchain: " << engine::DeviceLanguage::UnknownNameMessage(*options_.language) << "\n";
      return 2;
    }
  }

  // Nobody can play a headless game: without the autoplay or a recording it would wait for ever.
  s.headless = options_.headless || !engine::Window::DisplayAvailable();
  if (s.headless && options_.levels && !options_.autoplay && !s.replay) {
    std::cerr << "voltchain: --levels " << *options_.levels << " without a window needs someone to play: add "
              << "--autoplay or --replay FILE" << (options_.headless ? "" : " (there is no display)") << "\n";
    return 2;
  }

  if (s.headless && options_.frames && !options_.frames->until && !options_.levels) {
    std::cerr << "voltchain: --frames-every without a window and without --levels needs --frames-until: the session "
                 "would never end\n";
    return 2;
  }
  if (options_.frames) {
    s.frames.emplace(*options_.frames);
    if (const std::string problem = s.frames->Open(); !problem.empty()) {
      std::cerr << "voltchain: cannot make the frames folder " << s.frames->Folder().string() << ": " << problem << "\n";
      return 1;
    }
  }

  // Save data.
  auto dir = engine::DataDirectory::Resolve(options_.dataDir);
  s.dataDir = dir;
  engine::PreferenceStoreOptions storeOptions;
  storeOptions.directory = dir;
  storeOptions.persist = platform_.persistSaves;
  auto opened = engine::PreferenceStore::Open(storeOptions);
  if (!opened) return 1;  // the store has said why, as it says what it mended
  s.store = std::move(opened.store);
  s.saveWasDamaged = !opened.movedAsideTo.empty();
  engine::Preferences::Install(s.store.get());

  // Content.
  const fs::path contentDir = options_.contentDir.value_or(game::DefaultContentDir());
  game::ContentErrors errors;
  s.content = game::LoadContent(contentDir, errors);
  if (!s.content) {
    std::cerr << errors.Format() << "voltchain: the content in " << contentDir.string() << " has mistakes\n";
    return 1;
  }
  // What the save data holds is held to what the game can play on (the
  // store says what it drops).
  s.store->RejectOutOfRange(game::SaveDataRanges(*s.content));
  const std::string saveData = s.store->Fingerprint();
  if (s.replay && !s.replay->saveData.empty() && s.replay->saveData != saveData) {
    std::cerr << "voltchain: warning: the save data in " << dir.string() << " differs from the save data "
              << options_.replay->string() << " was recorded on; the replay will not repeat the recorded runs\n";
  }
  s.localization = s.content->localization;
  engine::LocalizationTable::Install(&s.localization);
  game::LocalizationManager::OverrideDeviceLanguage(language);

  // Runtime: the simulated clock everywhere, so a recorded run replays the
  // same; a window paces it to 60 frames per second.
  engine::RuntimeOptions ro;
  ro.simulatedClock = true;
  ro.seed = options_.seed;
  s.runtime = std::make_unique<engine::Runtime>(ro);
  engine::Runtime& rt = *s.runtime;
  game::RegisterProjectLayers(rt.GetLayers());
  auto& input = rt.AddSubsystem<engine::Input>();
  s.input = &input;
  auto& ui = rt.AddSubsystem<engine::UiEventSystem>();
  ui.Attach(input);
  rt.AddSubsystem<engine::TweenSystem>();
  rt.AddSubsystem<engine::RoutineSystem>();
  rt.AddSubsystem<engine::PhysicsWorld>();
  rt.AddSubsystem<engine::AudioMixer>(s.headless ? std::unique_ptr<engine::AudioOutput>(
                                                       std::make_unique<engine::NullAudioOutput>())
                                                 : engine::SdlAudioOutput::OpenOrNull());
  rt.AddSubsystem<engine::CameraRig>();
  rt.AddSubsystem<engine::UiRenderer>();

  // The window comes before the scenes so the screen has its real size.
  if (!s.headless || options_.screenshot || s.frames) {
    engine::WindowOptions wo;
    wo.mode = s.headless ? engine::WindowMode::Headless : engine::WindowMode::Windowed;
    if (options_.size) {
      wo.width = options_.size->width;
      wo.height = options_.size->height;
    }
#ifndef __EMSCRIPTEN__
    // The desktop's window icon and the menu entry it belongs to; a page has neither.
    wo.icon = (contentDir / "icon.png").string();
    wo.appId = VOLTCHAIN_APP_ID;
#endif
    try {
      s.window = std::make_unique<engine::Window>(wo);
      s.renderer = std::make_unique<engine::Renderer>();
    } catch (const std::exception& e) {
      std::cerr << "voltchain: cannot open a window: " << e.what() << "\n";
      return 1;
    }
  }

  // The publisher's SDK stand-in: reports go to the data directory.
  game::LocalSdkSettings sdkSettings;
  sdkSettings.reportFile = dir / "publisher-reports.jsonl";
  s.sdk = std::make_unique<game::LocalPublisherSdk>(sdkSettings);
  game::PublisherSdk::Install(s.sdk.get());

  game::GameSessionOptions so;
  so.autoplay = options_.autoplay;
  so.sdkVisuals = s.sdk.get();
  so.wallClock = &s.wallClock;
  so.cohort = options_.cohort;
  so.saveWasDamaged = s.saveWasDamaged;
  s.session = std::make_unique<game::GameSession>(rt, *s.content, so);

  // Run accounting for the summary, and the bounds that end every session.
  const auto now = [&rt] { return rt.GetClock().UnscaledTime(); };
  // Skins and stations are collected on their own screens: what is new in the save data since the last look.
  s.collectionsBefore = CollectionsNow(*s.content);
  s.session->OnMenuItem([&s](const std::string& item, bool rewarded) {
    if (rewarded)
      s.runs.Rewarded(item);
    else
      s.runs.Bought(item);
  });
  s.session->OnRunStarted([this, &s, now, &rt](const game::RunStart& start) {
    s.limits.RunStarted(now());
    s.pacing.RunStarted(now(), WallSeconds(s.wallStart));
    NoteCollected();
    s.runs.Started(start.level, start.batteries, start.finish, now(), rt.GetClock().FrameCount());
  });
  s.session->OnOfflineEarnings([&s](int coins) {
    s.runs.OfflineCoins(coins);
    std::cout << "offline earnings: " << coins << " coins" << std::endl;
  });
  s.session->OnReachedFinish([&s](int batteries) { s.runs.ReachedFinish(batteries); });
  s.session->OnFinishBonus([&s](int coins) { s.runs.FinishBonus(coins); });
  s.session->OnFinishTally([&s](int coins) { s.runs.FinishTally(coins); });
  s.session->OnRunEnded([&s, now, &rt](bool won) {
    s.limits.RunEnded(now());
    s.runs.Ended(won, now(), rt.GetClock().FrameCount());
    const std::string kept = s.pacing.RunEnded(s.runs.Runs().size(), now(), WallSeconds(s.wallStart));
    if (!s.headless && !kept.empty()) std::cerr << "voltchain: " << kept << "\n";
  });
  s.session->OnScreensDone([&s, now](const game::RunPayout& payout) {
    s.limits.Progress(now());
    s.runs.ScreensDone(payout.coins, payout.paid, payout.balance);
    std::cout << RunLog::Line(s.runs.Runs().size() - 1, s.runs.Runs().back()) << std::endl;
  });

  // Collections: keys, chests and every coin moved outside a run.
  const game::GameChannels& channels = s.session->Assets().channels;
  channels.onCurrencyChangedBy->Subscribe([&s](int delta) { s.runs.CoinsMoved(delta); });
  channels.onKeyCollected->Subscribe([&s] { s.runs.KeyCollected(); });
  channels.onChestOpened->Subscribe([&s](int prize) { s.runs.ChestOpened(prize); });
  channels.onPieceMet->Subscribe([&s](const std::string& kind) { s.runs.PieceMet(kind); });

  if (options_.record)
    s.recorder = std::make_unique<engine::ReplayRecorder>(input, VOLTCHAIN_VERSION, options_.seed,
                                                          OptionsForReplay(options_), saveData);
  s.replayInput = s.replay ? &engine::PlayReplay(input, *s.replay) : nullptr;

  EventArchitecture::LogController::InstallOnFirstSceneLoad(rt);
  rt.Start();
  s.runs.SetStartingBalance(s.session->Assets().currency->CurrentCurrency());
  s.sdk->Start();

  // Headless, one simulated frame follows the other as fast as the CPU allows.
  // In a window the frames keep pace with the wall clock: each draw simulates
  // the frames that came due since the last one, so a slow draw is made up
  // for by more frames, not by slow motion.
  s.budget.emplace(ro.simulatedFrameDelta, kMaxFramesPerDraw);
  s.loopStart = s.lastDraw = std::chrono::steady_clock::now();
  s.simulatedAtLoopStart = rt.GetClock().UnscaledTime();
  return std::nullopt;
}

void GameApp::NoteCollected() {
  State& s = *state_;
  CollectionsState collections = CollectionsNow(*s.content);
  for (const std::string& item : NewlyCollected(s.collectionsBefore, collections, *s.content)) s.runs.Owned(item);
  s.collectionsBefore = std::move(collections);
}

void GameApp::AfterSimulatedFrame(double t) {
  // What one simulated frame leaves to check: the screenshot's moment, the bounds of the session.
  State& s = *state_;
  if (s.limits.RunOverdue(t)) {
    std::cerr << "voltchain: run " << s.runs.Runs().size() << " has lasted over " << SessionLimits::kMaxRunSeconds
              << " simulated seconds without reaching its end; it counts as lost\n";
    s.session->Assets().gameManager->LoseGame();
  }
  if (options_.levels && s.runs.CompletedRuns() >= *options_.levels) s.quit = true;
  if (s.replay) {
    // A replay ends with its recorded frames, or once its input is spent and nothing happens any more.
    if (s.runtime->GetClock().FrameCount() >= s.replay->frames) s.quit = true;
    if (s.replayInput->Finished() && s.limits.Idle(t)) {
      std::cerr << "voltchain: the replay's input ended " << SessionLimits::kMaxIdleSeconds
                << " simulated seconds ago and nothing happens any more: the replay is over\n";
      s.quit = true;
    }
  } else if (s.headless && options_.levels && s.limits.Idle(t)) {
    std::cerr << "voltchain: nothing has happened for " << SessionLimits::kMaxIdleSeconds
              << " simulated seconds; the session is stuck after " << s.runs.CompletedRuns() << " of "
              << *options_.levels << " runs\n";
    s.exitCode = 1;
    s.quit = true;
  } else if (s.headless && !options_.levels) {
    // With no number of runs to play, a headless session lasts until its
    // screenshot and its last frame (or a moment).
    const double until = std::max(1.0, options_.screenshotAt);
    const bool shot = !options_.screenshot || s.screenshotTaken;
    const bool framed = !s.frames || s.frames->Over(t);
    if (shot && framed && t > until && !s.quit) {
      if (!options_.screenshot && !s.frames)
        std::cerr << "voltchain: headless with no runs to play (--levels N): stopped after " << until
                  << " simulated second" << (until == 1.0 ? "" : "s") << "\n";
      s.quit = true;
    }
  }
}

GameApp::FrameOutcome GameApp::Frame() {
  State& s = *state_;
  engine::Runtime& rt = *s.runtime;
  if (s.quit) return {false, 0};
  if (const int signal = quitSignals_.Take()) {
    // A quit asked for by signal is an ordinary quit: everything is saved, so it exits 0.
    std::cerr << "voltchain: SIG" << (signal == SIGINT ? "INT" : "TERM") << " received: quitting\n";
    s.quit = true;
    return {false, 0};
  }
  int due = 1;
  if (!s.headless) {
    const auto drawAt = std::chrono::steady_clock::now();
    due = s.budget->Due(std::chrono::duration<double>(drawAt - s.lastDraw).count());
    s.lastDraw = drawAt;
    if (due == 0) return {true, s.budget->UntilNext()};
  }
  if (s.window) {
    auto events = s.window->PollEvents();
    if (events.quitRequested && !s.headless) s.quit = true;
    // Whatever the pointer did since the last draw reaches the first of the frames now due.
    if (!s.replay) s.input->Queue(events.pointers);
  }
  bool shootNow = false, frameNow = false;
  int simulated = 0;
  while (simulated < due && !s.quit && !shootNow && !frameNow) {
    rt.Step();
    ++simulated;
    const double t = rt.GetClock().UnscaledTime();
    shootNow = options_.screenshot && !s.screenshotTaken && t + 1e-9 >= options_.screenshotAt;
    frameNow = s.frames && s.frames->Due(t);
    AfterSimulatedFrame(t);
  }
  // The screenshot's frame is drawn as it stands; the frames still due follow after it.
  s.budget->Refund(due - simulated);
  if (s.renderer && (!s.headless || shootNow || frameNow)) {
    s.renderer->Render(&rt.Find<engine::UiRenderer>()->DrawList());
    if (shootNow) {
      s.screenshotTaken = true;
      if (!s.window->SaveScreenshot(options_.screenshot->string())) {
        std::cerr << "voltchain: cannot write the screenshot " << options_.screenshot->string() << "\n";
        s.exitCode = 1;
      }
    }
    if (frameNow) {
      const fs::path file = s.frames->Take(rt.GetClock().UnscaledTime());
      if (!s.window->SaveScreenshot(file.string())) {
        std::cerr << "voltchain: cannot write the frame " << file.string() << "; no more frames are written\n";
        s.frames.reset();
        s.exitCode = 1;
      }
    }
    s.window->SwapBuffers();
    s.pacing.Drawn(simulated);
  }
  return {!s.quit, 0};
}

void GameApp::Suspend() {
  // Nothing says whether a hidden page comes back: it is saved as a quit would.
  if (game::OfflineEarnings* offline = state_->session->Assets().offlineEarnings) offline->StoreQuitTime();
}

void GameApp::Resume() {
  // The time away is not owed as frames.
  state_->lastDraw = std::chrono::steady_clock::now();
}

int GameApp::Finish() {
  State& s = *state_;
  engine::Runtime& rt = *s.runtime;
  const auto now = [&rt] { return rt.GetClock().UnscaledTime(); };
  int exitCode = s.exitCode;
  const double wall = WallSeconds(s.wallStart);
  if (!s.headless) {
    const std::string slow =
        s.pacing.Summary(now() - s.simulatedAtLoopStart, WallSeconds(s.loopStart), s.budget->DroppedSeconds());
    if (!slow.empty()) std::cerr << "voltchain: " << slow << "\n";
  }
  std::map<std::string, int> upgrades;
  for (const game::Upgrade* u : s.session->Assets().Upgrades()) upgrades[u->ShopName()] = u->CurrentLevel();
  s.runs.SetUpgrades(std::move(upgrades));
  if (s.recorder) {
    const auto error = engine::SaveReplay(s.recorder->Data(rt.GetClock().FrameCount()), *options_.record);
    if (!error.empty()) {
      std::cerr << "voltchain: cannot write the recording: " << error << "\n";
      exitCode = 1;
    }
  }
  NoteCollected();
  s.runs.SetCollections(CollectionsNow(*s.content));
  s.runs.SetClosingBalance(s.session->Assets().currency->CurrentCurrency());
  if (options_.summary && !s.runs.WriteSummary(*options_.summary, options_.seed, wall)) {
    std::cerr << "voltchain: cannot write the summary " << options_.summary->string() << "\n";
    exitCode = 1;
  }
  if (options_.screenshot && !s.screenshotTaken) {
    std::cerr << "voltchain: the session ended before " << options_.screenshotAt << " s; no screenshot written\n";
    if (exitCode == 0) exitCode = 1;
  }
  // Progress that could not be saved (a read-only file, a full disk) is a
  // failure, said by the store as it closes.
  TearDown();
  if (!s.store->RetryPending()) exitCode = 1;
  return exitCode;
}

}  // namespace app
