/*
 * Takes components through creation, activation, frame hooks and destruction, with each one's
 * state kept in its own flags. Additions and hierarchy changes lead to Create and Activate;
 * Activate queues a new component for RunFirstFrames, which registers it in the hook lists that
 * RunHooks walks. Flags are set before the matching hook runs, so a hook that calls back in finds
 * them up to date. Queues hold weak references and are moved aside before being drained, so hooks
 * may queue more work or free what is waiting.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {

// Position i here is also the index into lists_ and Component::hookSlots_, so this order must
// match kFixed, kUpdate and kLate.
constexpr uint8_t kHookBits[3] = {hooks::kFixedStep, hooks::kUpdate, hooks::kLateUpdate};
constexpr int kFixed = 0, kUpdate = 1, kLate = 2;

template <class F>
void PreOrder(SceneObject& o, F&& f) {
  f(o);
  // Children may be re-parented by hooks; walk a snapshot.
  std::vector<Weak<SceneObject>> kids;
  for (Transform* t : o.GetTransform().Children()) kids.emplace_back(&t->Owner());
  for (auto& k : kids)
    if (auto* p = k.Get()) PreOrder(*p, f);
}

template <class F>
void PostOrder(SceneObject& o, F&& f) {
  std::vector<Weak<SceneObject>> kids;
  for (Transform* t : o.GetTransform().Children()) kids.emplace_back(&t->Owner());
  for (auto& k : kids)
    if (auto* p = k.Get()) PostOrder(*p, f);
  f(o);
}

// Components of `o` by index, tolerating additions made by the hooks themselves.
template <class F>
void ForEachComponent(SceneObject& o, F&& f) {
  Weak<SceneObject> alive(&o);
  // Validity and size are read anew each turn, because a hook may free the object or append
  // components.
  for (size_t i = 0; alive && i < o.Components().size(); ++i) {
    Component* c = o.Components()[i].get();
    if (!c->IsAlive()) continue;
    f(*c);
  }
}

}  // namespace

// ---- hook lists ------------------------------------------------------------

void Lifecycle::HookList::Add(Component& c, int& slot) {
  if (slot >= 0) return;
  slot = static_cast<int>(items.size());
  items.push_back(&c);
}

void Lifecycle::HookList::Remove(int& slot) {
  if (slot < 0) return;
  // Blanked rather than erased: other components' slots are indexes into this vector, and a pass
  // may be walking it.
  items[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  dirty = true;
}

// Closes the gaps and rewrites the slots of moved components, but not during a pass, whose indexes
// would shift. [A, null, B] becomes [A, B], and B's slot goes from 2 to 1.
void Lifecycle::HookList::Compact(int slotIndex) {
  if (running > 0 || !dirty) return;
  size_t w = 0;
  for (size_t r = 0; r < items.size(); ++r) {
    if (!items[r]) continue;
    items[w] = items[r];
    items[w]->hookSlots_[slotIndex] = static_cast<int>(w);
    ++w;
  }
  items.resize(w);
  dirty = false;
}

void Lifecycle::Register(Component& c) {
  for (int i = 0; i < 3; ++i)
    if (c.hookMask_ & kHookBits[i]) lists_[i].Add(c, c.hookSlots_[i]);
}

void Lifecycle::Unregister(Component& c) {
  for (int i = 0; i < 3; ++i) {
    if (c.hookSlots_[i] >= 0) {
      lists_[i].Remove(c.hookSlots_[i]);
      lists_[i].Compact(i);
    }
  }
}

// Skips blanks, which remain while a pass is running. `hook` must be exactly one frame bit; a
// combination such as 3 matches no entry and gives 0.
size_t Lifecycle::VisitedPerFrame(uint8_t hook) const {
  for (int i = 0; i < 3; ++i)
    if (kHookBits[i] == hook)
      return static_cast<size_t>(std::count_if(lists_[i].items.begin(), lists_[i].items.end(),
                                               [](Component* c) { return c != nullptr; }));
  return 0;
}

// ---- creation and activation ----------------------------------------------

void Lifecycle::Create(Component& c) {
  c.created_ = true;
  c.OnCreate();
}

void Lifecycle::Activate(Component& c) {
  if (c.activated_ || c.destroyed_) return;
  c.activated_ = true;
  c.OnActivate();
  if (!c.activated_) return;  // deactivated by its own hook
  if (c.firstFrameDone_) {
    Register(c);
  } else if (!c.firstFramePending_) {
    // The queue entry outlives a deactivation before the first frame, so this flag keeps a
    // reactivation from queueing it twice.
    c.firstFramePending_ = true;
    pendingFirstFrame_.emplace_back(&c);
  }
}

void Lifecycle::Deactivate(Component& c) {
  if (!c.activated_) return;
  c.activated_ = false;
  Unregister(c);
  c.OnDeactivate();
  c.activePeriod_.Dispose();
}

void Lifecycle::ComponentAdded(Component& c) {
  c.sequence_ = NextSequence();
  SceneObject& o = c.Owner();
  // On an inactive object the component only gets its sequence number; HierarchyChanged creates it
  // once the object becomes active.
  if (!o.ActiveInHierarchy()) return;
  if (InBatch()) {
    pendingCreate_.emplace_back(c.sequence_, &c);
    return;
  }
  Create(c);
  if (c.IsAlive() && c.enabled_ && o.ActiveInHierarchy() && !o.IsDestroyRequested()) Activate(c);
}

void Lifecycle::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Creation hooks may start new batches and queue more components; drain them all.
  while (!pendingCreate_.empty()) {
    auto pending = std::move(pendingCreate_);
    pendingCreate_.clear();
    // Objects activated inside the batch can queue components out of order; sequences 7, 9, 8 are
    // created as 7, 8, 9.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [seq, w] : pending) {
      Component* c = w.Get();
      // An object switched off and on within a batch queues its uncreated components twice;
      // created_ makes the second entry do nothing.
      if (!c || c->destroyed_ || c->created_) continue;
      SceneObject& o = c->Owner();
      if (!o.ActiveInHierarchy()) continue;
      Create(*c);
      if (w && c->enabled_ && o.ActiveInHierarchy() && !o.IsDestroyRequested()) Activate(*c);
    }
  }
}

void Lifecycle::HierarchyChanged(SceneObject& root) {
  const bool parentActive = !root.Parent() || root.Parent()->ActiveInHierarchy();
  const bool now = root.ActiveSelf() && parentActive;
  if (now == root.ActiveInHierarchy()) return;

  // Set the whole subtree's state first, so hooks see a consistent hierarchy.
  std::vector<Weak<SceneObject>> changed;
  std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
    o.activeInHierarchy_ = now;
    changed.emplace_back(&o);
    // A child that is itself switched off was inactive before and stays so, hence its whole branch
    // is left out.
    for (Transform* t : o.GetTransform().Children())
      if (t->Owner().ActiveSelf()) mark(t->Owner());
  };
  mark(root);

  if (now) {
    for (auto& w : changed) {  // `changed` is in pre-order: parents first
      SceneObject* o = w.Get();
      if (!o || !o->ActiveInHierarchy() || o->IsDestroyRequested()) continue;
      ForEachComponent(*o, [&](Component& c) {
        if (!c.created_) {
          if (InBatch()) {
            pendingCreate_.emplace_back(c.sequence_, &c);
            return;
          }
          Create(c);
        }
        if (c.IsAlive() && c.enabled_ && o->ActiveInHierarchy() && !o->IsDestroyRequested()) Activate(c);
      });
    }
  } else {
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) {  // children first
      SceneObject* o = it->Get();
      if (!o || o->ActiveInHierarchy()) continue;
      ForEachComponent(*o, [&](Component& c) { Deactivate(c); });
    }
  }
}

void Lifecycle::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  SceneObject& o = c.Owner();
  // Here only the flag changes; creation or the object's next activation reads it later.
  if (!c.created_ || !o.ActiveInHierarchy()) return;
  if (enabled) {
    if (!o.IsDestroyRequested()) Activate(c);
  } else {
    Deactivate(c);
  }
}

// ---- frame passes -----------------------------------------------------------

void Lifecycle::RunFirstFrames() {
  while (!pendingFirstFrame_.empty()) {
    auto pending = std::move(pendingFirstFrame_);
    pendingFirstFrame_.clear();
    for (auto& w : pending) {
      Component* c = w.Get();
      if (!c) continue;
      // Cleared before the checks below, so a component skipped as inactive can be queued again.
      c->firstFramePending_ = false;
      if (c->firstFrameDone_ || c->destroyed_) continue;
      if (!c->activated_) continue;  // waits for its next activation
      c->firstFrameDone_ = true;
      c->OnFirstFrame();
      if (w && c->activated_) Register(*c);
    }
  }
}

void Lifecycle::RunHooks(int listIndex) {
  HookList& list = lists_[listIndex];
  ++list.running;
  // The count is fixed up front, so entries added by hooks wait for the next pass. Access by index
  // stays valid when such an addition reallocates the vector.
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    switch (listIndex) {
      case kFixed: c->OnFixedStep(); break;
      case kUpdate: c->OnUpdate(); break;
      default: c->OnLateUpdate(); break;
    }
  }
  --list.running;
  list.Compact(listIndex);
}

void Lifecycle::RunFixedStep() { RunHooks(kFixed); }
void Lifecycle::RunUpdate() { RunHooks(kUpdate); }
void Lifecycle::RunLateUpdate() { RunHooks(kLate); }

// ---- destruction --------------------------------------------------------------

void Lifecycle::RequestDestroy(SceneObject& o) {
  if (o.destroyRequested_) return;
  o.destroyRequested_ = true;
  destroyObjects_.emplace_back(&o);
}

void Lifecycle::RequestDestroy(Component& c) {
  if (c.destroyRequested_) return;
  c.destroyRequested_ = true;
  destroyComponents_.emplace_back(&c);
}

void Lifecycle::FlushDestroyed() {
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& w : comps)
      if (Component* c = w.Get()) DestroyNow(*c);
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& w : objs)
      if (SceneObject* o = w.Get()) DestroyNow(*o);
  }
}

void Lifecycle::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  Deactivate(c);
  // Set before OnDestroy, so a nested DestroyNow returns at once and Activate refuses the
  // component.
  c.destroyed_ = true;
  c.Owner().ForgetLookups();
  if (c.created_) c.OnDestroy();
  c.activePeriod_.Dispose();
  c.lifetime_.Dispose();
  Unregister(c);
  auto& list = c.Owner().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);  // frees the component
}

// Expects deactivation to be done already, as DestroyNow does through HierarchyChanged. Components
// are marked but stay in their object's list, so the indexes ForEachComponent uses do not shift.
void Lifecycle::DestroyTree(SceneObject& o) {
  PostOrder(o, [&](SceneObject& x) {
    ForEachComponent(x, [&](Component& c) {
      if (c.destroyed_) return;
      c.destroyed_ = true;
      x.ForgetLookups();
      if (c.created_) c.OnDestroy();
      c.activePeriod_.Dispose();
      c.lifetime_.Dispose();
      Unregister(c);
    });
    x.lifetime_.Dispose();
  });
}

void Lifecycle::DestroyNow(SceneObject& o) {
  Weak<SceneObject> alive(&o);
  o.destroyRequested_ = true;
  if (o.ActiveInHierarchy()) {
    // Written directly, so that HierarchyChanged sees a change to inactive and deactivates the
    // subtree.
    o.activeSelf_ = false;
    HierarchyChanged(o);
  }
  // The hooks just run may have freed the object, so the weak reference is tested before `o` is
  // used again.
  if (!alive) return;
  DestroyTree(o);
  if (!alive) return;
  o.GetScene().Free(o);
}

}  // namespace engine
