#pragma once

#include <type_traits>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/ScreenObject.hpp"

namespace unveil {

// A control's handle to a screen object or component inside the control's own subtree (its
// label, its handle, its caret). It also remembers where the target sits below the owner,
// so that in a clone of the control it finds the clone's copy instead of the template's.
// A target outside the owner's subtree is kept as a plain Ref.
template <class T>
class SubtreeRef {
 public:
  void set(const ScreenObject& owner, T* target) {
    ref_ = Ref<T>(target);
    path_.clear();
    componentIndex_ = -1;
    valid_ = false;
    if (!target) return;
    const ScreenObject* at = objectOf(*target);
    if (at != &owner && !at->isDescendantOf(owner)) return;
    for (const ScreenObject* o = at; o != &owner; o = o->parent()) path_.insert(path_.begin(), o->siblingIndex());
    if constexpr (!std::is_same_v<T, ScreenObject>) componentIndex_ = indexOnObject(*at, *target);
    valid_ = true;
  }
  void reset() {
    ref_.reset();
    path_.clear();
    valid_ = false;
  }

  // The target as seen from `owner`: the remembered one while it is inside the owner's
  // subtree, else the object or component at the same place below the owner.
  T* get(const ScreenObject& owner) const {
    T* t = ref_.get();
    if (!valid_) return t;
    if (t && inside(owner, *objectOf(*t))) return t;
    t = resolve(owner);
    ref_ = Ref<T>(t);
    return t;
  }

 private:
  static const ScreenObject* objectOf(const T& t) {
    if constexpr (std::is_same_v<T, ScreenObject>)
      return &t;
    else
      return &t.object();
  }
  static bool inside(const ScreenObject& owner, const ScreenObject& o) {
    return &o == &owner || o.isDescendantOf(owner);
  }
  static int indexOnObject(const ScreenObject& o, const T& target) {
    int i = 0;
    for (Component* c : o.components()) {
      if (c == &target) return i;
      ++i;
    }
    return -1;
  }
  T* resolve(const ScreenObject& owner) const {
    const ScreenObject* o = &owner;
    for (int index : path_) {
      if (index < 0 || static_cast<size_t>(index) >= o->childCount()) return nullptr;
      o = o->child(static_cast<size_t>(index));
    }
    if constexpr (std::is_same_v<T, ScreenObject>) {
      return const_cast<ScreenObject*>(o);
    } else {
      auto comps = o->components();
      if (componentIndex_ < 0 || static_cast<size_t>(componentIndex_) >= comps.size()) return nullptr;
      return dynamic_cast<T*>(comps[static_cast<size_t>(componentIndex_)]);
    }
  }

  mutable Ref<T> ref_;
  std::vector<int> path_;
  int componentIndex_ = -1;
  bool valid_ = false;
};

}  // namespace unveil
