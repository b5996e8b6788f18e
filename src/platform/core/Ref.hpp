#pragma once

#include <cassert>
#include <concepts>
#include <memory>

namespace unveil {

// Anything a Ref can point at. Its liveness token dies with it, so every Ref to it reads
// empty from then on. A copy is a new thing with a token of its own.
class Trackable {
 public:
  Trackable() = default;
  Trackable(const Trackable&) {}
  // A copy is tracked apart from its original: assigning takes nothing over.
  Trackable& operator=(const Trackable&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  virtual ~Trackable() = default;

  std::weak_ptr<const void> liveness() const { return alive_; }

 protected:
  // Ends every Ref early, before the destructor runs (destruction that is under way).
  void endLiveness() { alive_.reset(); }

 private:
  std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

// A weak handle to a screen object or component: empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) alive_ = target->liveness();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return alive_.expired() ? nullptr : target_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* t = get();
    assert(t && "Ref used after its target was destroyed");
    return t;
  }
  T& operator*() const { return *operator->(); }
  void reset() { *this = Ref(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> alive_;
};

}  // namespace unveil
