#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace unveil {

// Listeners of a control's event (a click, a new value). Listeners may add or remove
// listeners, or destroy the control, while the event runs: each call works on a copy.
//
// A copy starts without listeners: a cloned button must not call back into what its
// template was wired to (a listener usually captures the template's own objects).
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  int addListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) entry.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace unveil
