#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.hpp"

namespace unveil {

// Runs the calls a scene lists for it once its object starts, `delay` game seconds later (0: at
// once), in the order written. What a scene does when it opens (start the music, say) is written
// next to the scene this way, the same as what a button does when pressed.
class StartCalls : public Component {
  UNVEIL_COMPONENT(StartCalls)

 public:
  float delay = 0;
  std::vector<std::function<void()>> calls;

 protected:
  void onStart() override;

 private:
  void runAll();
};

}  // namespace unveil
