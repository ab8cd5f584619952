#pragma once
// Scenes and their loading. A scene owns its objects; scenes are registered
// by name with a builder (code that creates the scene's objects) and listed
// in a build list whose positions give their build index.
#include "engine/core/Weak.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/StepMotion.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Lifecycle;
class SceneManager;
class Scene;

enum class LoadSceneMode { Single, Additive };

struct SceneLoadedEvent {
  Scene* scene = nullptr;
  LoadSceneMode mode = LoadSceneMode::Single;
};

using SceneBuilder = std::function<void(Scene&)>;

class Scene : public Trackable {
 public:
  Scene(std::string name, int buildIndex, SceneManager& manager);
  ~Scene() override;

  const std::string& Name() const { return name_; }
  // Position in the build list, or -1.
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }
  SceneManager& Manager() const { return *manager_; }

  // A new active object; under `parent` (and then in the parent's scene) when given.
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  std::vector<SceneObject*> RootObjects() const;
  size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class SceneObject;
  friend class SceneManager;
  friend class Lifecycle;

  void AddRoot(Transform& t, int index = -1);
  void RemoveRoot(Transform& t);
  // Moves `o` and its descendants into `target`'s storage.
  void MoveTree(SceneObject& o, Scene& target);
  // Frees `o` and its descendants (their hooks have run).
  void Free(SceneObject& o);

  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  SceneManager* manager_;
  std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> objects_;
  std::vector<Transform*> roots_;
};

// Completion of a scene load or unload; finishes on a later frame.
class LoadOperation {
 public:
  LoadOperation() : state_(std::make_shared<State>()) {}
  bool IsDone() const { return state_->done; }
  // Runs `f` when the operation completes (at once if it already has).
  void OnCompleted(std::function<void()> f) const;

 private:
  friend class SceneManager;
  struct State {
    bool done = false;
    std::vector<std::function<void()>> callbacks;
  };
  void Complete() const;
  std::shared_ptr<State> state_;
};

class SceneManager {
 public:
  explicit SceneManager(Lifecycle& lifecycle);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  Lifecycle& GetLifecycle() const { return lifecycle_; }
  // What the physics steps moved, for drawing between them.
  StepMotion& Motion() { return motion_; }
  const StepMotion& Motion() const { return motion_; }

  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }
  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  int BuildListCount() const { return static_cast<int>(buildList_.size()); }
  int BuildIndexOf(const std::string& name) const;
  const std::vector<std::string>& BuildList() const { return buildList_; }

  // Loads complete at the start of the next frame: the scene is built, its
  // objects created, the scene-loaded notification sent, then `OnCompleted` runs.
  LoadOperation LoadScene(const std::string& name, LoadSceneMode mode);
  LoadOperation LoadScene(int buildIndex, LoadSceneMode mode);
  LoadOperation UnloadScene(const std::string& name);
  LoadOperation UnloadScene(int buildIndex);

  // Loaded scenes only (not the one holding surviving objects).
  Scene* GetSceneByName(const std::string& name) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  std::vector<Scene*> LoadedScenes() const;
  int LoadedSceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* ActiveScene() const;
  // Where objects without a parent are created now: the scene being built, else the active scene.
  Scene& SceneForNewObjects();
  // An empty loaded scene, made at once (tests and tools).
  Scene& CreateScene(const std::string& name);

  // Objects that survive single loads live in a scene of their own.
  void MarkSurvivesLoads(SceneObject& root);
  Scene& SurvivorScene() { return *survivors_; }

  Observable<SceneLoadedEvent> SceneLoaded() const { return sceneLoaded_.AsObservable(); }

  // Searches every loaded scene and the survivors, roots in order, depth first.
  template <class T>
  T* FindFirst(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const;

  void ProcessPending();
  void UnloadAll();
  bool HasPending() const { return !pending_.empty(); }

 private:
  struct Request {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
    LoadOperation op;
  };
  void Build(const std::string& name, LoadSceneMode mode, const LoadOperation& op);
  void DestroyScene(Scene& s);
  std::vector<Scene*> SearchOrder() const;

  Lifecycle& lifecycle_;
  StepMotion motion_;  // before the scenes: their objects forget themselves in it as they go
  std::unordered_map<std::string, SceneBuilder> builders_;
  std::vector<std::string> buildList_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Scene> fallback_;  // for objects made before any scene exists
  Scene* building_ = nullptr;
  Scene* active_ = nullptr;
  std::vector<Request> pending_;
  Subject<SceneLoadedEvent> sceneLoaded_;
};

template <class T>
T* SceneManager::FindFirst(bool includeInactive) const {
  for (Scene* s : SearchOrder())
    for (Transform* r : s->roots_)
      if (T* c = r->Owner().GetComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}

template <class T>
std::vector<T*> SceneManager::FindAll(bool includeInactive) const {
  std::vector<T*> out;
  for (Scene* s : SearchOrder())
    for (Transform* r : s->roots_) {
      auto found = r->Owner().GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
  return out;
}

}  // namespace engine
