#pragma once
// The runtime: owns the clock, the scenes, the data assets and the
// subsystems, and runs the frame loop in the one order everything relies on
// (see Runtime::Step). One runtime is current at a time.
#include "engine/core/Random.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/runtime/Subsystem.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

#include <chrono>
#include <memory>
#include <vector>

namespace engine {

struct RuntimeOptions {
  // Simulated: every frame lasts exactly simulatedFrameDelta, as fast as the CPU allows.
  bool simulatedClock = true;
  double simulatedFrameDelta = 1.0 / 60.0;
  uint64_t seed = 1;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  Clock& GetClock() { return clock_; }
  SceneManager& Scenes() { return scenes_; }
  Lifecycle& GetLifecycle() { return lifecycle_; }
  AssetRegistry& Assets() { return assets_; }
  Scheduler& GetScheduler() { return scheduler_; }
  FrameSubjects& Frames() { return frames_; }
  LayerTable& GetLayers() { return layers_; }
  Random& GetRandom() { return Random::Global(); }
  const RuntimeOptions& Options() const { return options_; }

  template <class S, class... Args>
  S& AddSubsystem(Args&&... args) {
    auto s = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *s;
    subsystems_.push_back(std::move(s));
    return ref;
  }
  template <class S>
  S* Find() const {
    for (auto& s : subsystems_)
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
  }

  // Activates the data assets and asks for build-list scene 0 (if any).
  void Start();
  // One frame. With the simulated clock the delta is fixed; otherwise measured.
  void Step();
  void Step(double frameDelta);
  void StepFrames(int count);
  // Steps until at least `seconds` of unscaled time have passed.
  void RunFor(double seconds);
  // Destroys every scene, deactivates the data assets. Idempotent.
  void Quit();
  bool HasQuit() const { return quit_; }
  Observable<Unit> Quitting() const { return quitting_.AsObservable(); }

 private:
  RuntimeOptions options_;
  Runtime* previous_;
  Clock clock_;
  Lifecycle lifecycle_;
  SceneManager scenes_{lifecycle_};
  AssetRegistry assets_;
  Scheduler scheduler_;
  FrameSubjects frames_;
  LayerTable layers_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  Subject<Unit> quitting_;
  std::chrono::steady_clock::time_point lastFrame_;
  bool started_ = false;
  bool quit_ = false;
};

// Shorthands for game code: objects in the scene being built or the active scene.
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
template <class T>
T* FindFirstObjectOfType(bool includeInactive = false) {
  return Runtime::Current().Scenes().FindFirst<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Runtime::Current().Scenes().FindAll<T>(includeInactive);
}

}  // namespace engine
