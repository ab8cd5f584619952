#pragma once
// The shipped game in-process and headless, as the app builds it: the
// shipped content, every subsystem, the stand-in SDK and the game session,
// optionally with the built-in player.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/camera/CameraRig.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/content/ContentSet.h"
#include "game/flow/ProjectLayers.h"
#include "game/services/LocalPublisherSdk.h"
#include "game/text/LocalizationManager.h"
#include "game/wiring/GameSession.h"

#include "support/GameTestSupport.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game_test {

class WiredSession {
 public:
  struct Options {
    bool autoplay = true;
    uint64_t seed = 3;
    std::optional<std::string> cohort;
    // Another content folder than the shipped one.
    std::optional<std::filesystem::path> contentDir;
    // The save data's folder (a fresh one when none) and where its store fails or dies.
    std::optional<std::filesystem::path> saveData;
    engine::PreferenceStoreFaults faults;
    // Runs once the store is open, before the game's first save: a player's progress, say.
    std::function<void(engine::PreferenceStore&)> storeOpened;
    // The time of day for offline earnings; none pays nothing.
    const engine::WallClock* wallClock = nullptr;
    // The language the device reports; none leaves the table's own.
    std::optional<std::string> language;
    game::LocalSdkSettings sdk;
  };

  explicit WiredSession(Options options)
      : prefs(options.saveData ? StoreFixture(*options.saveData, options.faults) : StoreFixture(options.faults)) {
    if (options.storeOpened) options.storeOpened(prefs.Store());
    game::ContentErrors errors;
    content = game::LoadContent(options.contentDir.value_or(game::DefaultContentDir()), errors);
    if (!content) throw std::runtime_error(errors.Format());
    table = content->localization;
    engine::LocalizationTable::Install(&table);
    if (options.language) game::LocalizationManager::OverrideDeviceLanguage(*options.language);
    engine::RuntimeOptions ro;
    ro.simulatedClock = true;
    ro.seed = options.seed;
    rt = std::make_unique<engine::Runtime>(ro);
    game::RegisterProjectLayers(rt->GetLayers());
    auto& input = rt->AddSubsystem<engine::Input>();
    rt->AddSubsystem<engine::UiEventSystem>().Attach(input);
    rt->AddSubsystem<engine::TweenSystem>();
    rt->AddSubsystem<engine::RoutineSystem>();
    rt->AddSubsystem<engine::PhysicsWorld>();
    rt->AddSubsystem<engine::AudioMixer>(std::make_unique<engine::NullAudioOutput>());
    rt->AddSubsystem<engine::CameraRig>();
    rt->AddSubsystem<engine::UiRenderer>();
    sdk = std::make_unique<game::LocalPublisherSdk>(options.sdk);
    previousSdk = game::PublisherSdk::Install(sdk.get());
    game::GameSessionOptions so;
    so.autoplay = options.autoplay;
    so.cohort = std::move(options.cohort);
    so.wallClock = options.wallClock;
    // The stand-in SDK shows itself through the scene's overlay, as in a window.
    so.sdkVisuals = sdk.get();
    session = std::make_unique<game::GameSession>(*rt, *content, so);
  }
  ~WiredSession() {
    session.reset();
    rt.reset();
    game::PublisherSdk::Install(previousSdk);
    game::LocalizationManager::OverrideDeviceLanguage(std::nullopt);
    engine::LocalizationTable::Install(nullptr);
  }
  WiredSession(const WiredSession&) = delete;
  WiredSession& operator=(const WiredSession&) = delete;

  void Start() {
    rt->Start();
    sdk->Start();
  }
  game::GameAssets& Assets() { return session->Assets(); }

  // Declared first, so the store is open before the constructor's body runs and closes after
  // everything else is gone.
  StoreFixture prefs;
  std::optional<game::ContentSet> content;
  engine::LocalizationTable table;
  std::unique_ptr<engine::Runtime> rt;
  std::unique_ptr<game::LocalPublisherSdk> sdk;
  game::PublisherSdk* previousSdk = nullptr;
  std::unique_ptr<game::GameSession> session;
};

}  // namespace game_test
