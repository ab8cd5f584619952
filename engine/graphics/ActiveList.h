#pragma once
// The components of one kind that are active and enabled right now, kept by
// the components themselves (OnActivate / OnDeactivate) so that a reader, the
// renderer, need not walk the scenes every frame.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ActiveList {
 public:
  void Add(T* item, size_t& slot) {
    if (slot != kNone) return;
    slot = items_.size();
    items_.push_back(item);
  }
  // `slotOf` finds an item's slot so the last item can be moved into the hole.
  template <class SlotOf>
  void Remove(size_t& slot, SlotOf slotOf) {
    if (slot == kNone) return;
    T* last = items_.back();
    items_[slot] = last;
    slotOf(*last) = slot;
    items_.pop_back();
    slot = kNone;
  }
  const std::vector<T*>& Items() const { return items_; }

  static constexpr size_t kNone = static_cast<size_t>(-1);

 private:
  std::vector<T*> items_;
};

}  // namespace engine
