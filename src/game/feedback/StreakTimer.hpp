#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Text;
}

namespace unveil::game {

class KillSeriesManager;

// The countdown of a running kill streak: the whole seconds the next right answer has to keep
// it, on a label, while a streak waits. A player who asked for calm (the "no streak timer"
// switch) sees none; the series counts quick answers just the same.
class StreakTimer : public Component {
  UNVEIL_COMPONENT(StreakTimer)

 public:
  Ref<KillSeriesManager> series;
  Ref<Text> label;

  // Whether the countdown is on screen now.
  bool showing() const;

 protected:
  void onEnable() override { show(); }
  void lateUpdate() override { show(); }

 private:
  void show();
};

}  // namespace unveil::game
