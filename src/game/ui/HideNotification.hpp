#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace unveil::game {

// Put on any element: it hides itself 3 seconds after each time it becomes visible. Hiding it
// earlier drops the pending hide, so the next appearance gets a fresh 3 seconds.
class HideNotification : public Component {
  UNVEIL_COMPONENT(HideNotification)

 public:
  // Its per-frame look only starts the hiding routine, which keeps its own time.
  HideNotification() { setPace(Pace::OnChange); }
  static constexpr double kShowSeconds = 3.0;

  void CheckifON();

 protected:
  void lateUpdate() override;
  void onDisable() override;

 private:
  Routine HideThis();

  bool ifActive = false;
};

}  // namespace unveil::game
