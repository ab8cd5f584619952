/*
 * Keeps scene objects and the scenes that own them. A Scene owns its objects in a map keyed by
 * address and lists its root transforms separately, so moves and frees must update both.
 * SceneManager only queues load and unload requests; ProcessPending carries them out, building
 * each scene with its registered builder inside a Lifecycle batch. Scenes being unloaded leave the
 * loaded list before their objects are destroyed, so hooks that look them up by name no longer
 * find them. Two extra scenes stand outside that list: one for objects that survive loads, one for
 * objects made when no scene is active.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"

#include <algorithm>

namespace engine {

// ---- Scene -------------------------------------------------------------------

Scene::Scene(std::string name, int buildIndex, SceneManager& manager)
    : name_(std::move(name)), buildIndex_(buildIndex), manager_(&manager) {}

Scene::~Scene() {
  // Objects still here had their hooks run by the manager; free children before parents.
  roots_.clear();
  objects_.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
  // A parent decides the scene, even when the call was made on another one, so a tree never starts
  // out split between scenes.
  Scene& target = parent ? parent->Owner().GetScene() : *this;
  auto owned = std::make_unique<SceneObject>(std::move(name), target);
  SceneObject& o = *owned;
  target.objects_.emplace(&o, std::move(owned));
  if (parent) {
    o.transform_.LinkParent(parent);
    // Taken straight from the parent, without a HierarchyChanged pass.
    o.activeInHierarchy_ = parent->Owner().ActiveInHierarchy();
    o.transform_.MarkDirty();
  } else {
    target.AddRoot(o.transform_);
  }
  return o;
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(&t->Owner());
  return out;
}

void Scene::AddRoot(Transform& t, int index) {
  // With 3 roots, index 1 inserts in second place and index 3 at the end; -1 or 4 also appends.
  if (index < 0 || index > static_cast<int>(roots_.size())) {
    roots_.push_back(&t);
  } else {
    roots_.insert(roots_.begin() + index, &t);
  }
}

void Scene::RemoveRoot(Transform& t) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &t), roots_.end()); }

// Hands over ownership of the object and its descendants; their addresses stay the same, so
// pointers to them remain valid. The root lists are left to the caller.
void Scene::MoveTree(SceneObject& o, Scene& target) {
  if (&target == this) return;
  auto it = objects_.find(&o);
  if (it == objects_.end()) return;
  target.objects_.emplace(&o, std::move(it->second));
  objects_.erase(it);
  o.scene_ = &target;
  for (Transform* c : o.transform_.Children()) MoveTree(c->Owner(), target);
}

void Scene::Free(SceneObject& o) {
  if (o.transform_.Parent()) {
    o.transform_.UnlinkParent();
  } else {
    RemoveRoot(o.transform_);
  }
  // Collect the subtree first: freeing a parent must not leave children behind.
  std::vector<SceneObject*> tree;
  std::vector<SceneObject*> stack{&o};
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    tree.push_back(x);
    for (Transform* c : x->transform_.Children()) stack.push_back(&c->Owner());
  }
  // Parents were collected before their children, so the reverse walk frees children first.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    SceneObject* x = *it;
    // The children are already freed here, so these pointers must not be followed again.
    x->transform_.children_.clear();
    x->transform_.parent_ = nullptr;
    x->scene_->objects_.erase(x);
  }
}

// ---- LoadOperation ------------------------------------------------------------

void LoadOperation::OnCompleted(std::function<void()> f) const {
  if (!f) return;
  if (state_->done) {
    f();
  } else {
    state_->callbacks.push_back(std::move(f));
  }
}

void LoadOperation::Complete() const {
  // Set before the callbacks run, so one registered from inside a callback runs at once instead of
  // waiting in the list.
  state_->done = true;
  auto callbacks = std::move(state_->callbacks);
  state_->callbacks.clear();
  for (auto& f : callbacks) f();
}

// ---- SceneManager ---------------------------------------------------------------

SceneManager::SceneManager(Lifecycle& lifecycle)
    : lifecycle_(lifecycle),
      survivors_(std::make_unique<Scene>("DontDestroyOnLoad", -1, *this)),
      fallback_(std::make_unique<Scene>("Untitled", -1, *this)) {
  survivors_->loaded_ = true;
  fallback_->loaded_ = true;
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

// The first match wins; a scene outside the build list gets -1.
int SceneManager::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

LoadOperation SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  LoadOperation op;
  pending_.push_back({Request::Kind::Load, name, mode, op});
  return op;
}

LoadOperation SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= BuildListCount()) {
    Log::Error("Scene with build index {} is not in the build list", buildIndex);
    return LoadOperation{};
  }
  return LoadScene(buildList_[static_cast<size_t>(buildIndex)], mode);
}

LoadOperation SceneManager::UnloadScene(const std::string& name) {
  LoadOperation op;
  pending_.push_back({Request::Kind::Unload, name, LoadSceneMode::Additive, op});
  return op;
}

LoadOperation SceneManager::UnloadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= BuildListCount()) return LoadOperation{};
  return UnloadScene(buildList_[static_cast<size_t>(buildIndex)]);
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : loaded_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (auto& s : loaded_)
    if (s->buildIndex_ == buildIndex) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : loaded_) out.push_back(s.get());
  return out;
}

Scene* SceneManager::ActiveScene() const { return active_; }

// The scene being built comes first, so objects a builder instantiates land in it even while
// another scene is active.
Scene& SceneManager::SceneForNewObjects() {
  if (building_) return *building_;
  if (active_) return *active_;
  return *fallback_;
}

// Makes an empty scene at once, without the queue, a builder or a loaded event; it becomes active
// only if no other scene is.
Scene& SceneManager::CreateScene(const std::string& name) {
  loaded_.push_back(std::make_unique<Scene>(name, BuildIndexOf(name), *this));
  Scene& s = *loaded_.back();
  s.loaded_ = true;
  if (!active_) active_ = &s;
  return s;
}

void SceneManager::MarkSurvivesLoads(SceneObject& root) {
  // Only roots can be listed in the survivors scene, so a child is detached first.
  if (root.Parent()) root.GetTransform().SetParent(nullptr, true);
  Scene& from = root.GetScene();
  if (&from == survivors_.get()) return;
  // MoveTree moves ownership only, so the root lists are edited on both sides of it.
  from.RemoveRoot(root.transform_);
  from.MoveTree(root, *survivors_);
  survivors_->AddRoot(root.transform_);
}

std::vector<Scene*> SceneManager::SearchOrder() const {
  std::vector<Scene*> out = LoadedScenes();
  out.push_back(survivors_.get());
  out.push_back(fallback_.get());
  return out;
}

// Runs the full destruction of each root tree at once, not at the end of the frame. The Scene
// itself stays allocated until its owner releases it.
void SceneManager::DestroyScene(Scene& s) {
  // Copy the roots: destroying one edits the list.
  auto roots = s.RootObjects();
  for (SceneObject* o : roots) {
    Weak<SceneObject> w(o);
    if (w) lifecycle_.DestroyNow(*o);
  }
  s.loaded_ = false;
}

void SceneManager::Build(const std::string& name, LoadSceneMode mode, const LoadOperation& op) {
  auto it = builders_.find(name);
  // Checked before anything is unloaded, so an unknown name leaves the loaded scenes in place even
  // in Single mode. The operation still completes.
  if (it == builders_.end()) {
    Log::Error("Scene '{}' is not registered", name);
    op.Complete();
    return;
  }
  if (mode == LoadSceneMode::Single) {
    // Every other scene goes, survivors excepted.
    while (!loaded_.empty()) {
      // Taken out of the list before its hooks run, so they cannot look it up; the last loaded
      // scene goes first.
      std::unique_ptr<Scene> s = std::move(loaded_.back());
      loaded_.pop_back();
      if (active_ == s.get()) active_ = nullptr;
      DestroyScene(*s);
    }
    active_ = nullptr;
  }
  loaded_.push_back(std::make_unique<Scene>(name, BuildIndexOf(name), *this));
  Scene& scene = *loaded_.back();
  if (!active_) active_ = &scene;
  Weak<Scene> alive(&scene);
  {
    // Saved so that a nested build gives the outer one its scene back.
    Scene* outer = building_;
    building_ = &scene;
    // Ends with this block, after building_ is restored: creation hooks run once the whole scene
    // exists, and objects they make without a parent no longer go to it by way of building_.
    Lifecycle::Batch batch(lifecycle_);
    it->second(scene);
    building_ = outer;
  }
  // Creation hooks may have caused the scene to be freed, so it is checked before use.
  if (!alive) return;
  scene.loaded_ = true;
  // Listeners of the event hear of the scene before the operation's own callbacks do.
  sceneLoaded_.OnNext(SceneLoadedEvent{&scene, mode});
  op.Complete();
}

void SceneManager::ProcessPending() {
  // Moved out first, so requests made by hooks or callbacks wait for the next call.
  auto requests = std::move(pending_);
  pending_.clear();
  for (auto& r : requests) {
    if (r.kind == Request::Kind::Load) {
      Build(r.name, r.mode, r.op);
      continue;
    }
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s->name_ == r.name; });
    if (it != loaded_.end()) {
      std::unique_ptr<Scene> s = std::move(*it);
      loaded_.erase(it);
      // The earliest remaining scene in the list takes over as the active one.
      if (active_ == s.get()) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
      DestroyScene(*s);
    }
    // Completes even when no loaded scene had that name.
    r.op.Complete();
  }
}

void SceneManager::UnloadAll() {
  while (!loaded_.empty()) {
    std::unique_ptr<Scene> s = std::move(loaded_.back());
    loaded_.pop_back();
    DestroyScene(*s);
  }
  active_ = nullptr;
  // These two are emptied but stay allocated, and they go last, so surviving objects outlive those
  // of the loaded scenes.
  if (survivors_) DestroyScene(*survivors_);
  if (fallback_) DestroyScene(*fallback_);
}

}  // namespace engine
