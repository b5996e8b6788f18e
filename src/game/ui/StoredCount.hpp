#pragma once

#include <string>

#include "game/data/Balances.hpp"
#include "platform/core/Component.hpp"

namespace unveil::game {

// A label that always shows the number stored under `key` after `prefix` ("x2" on the booster
// badge), so whatever changes the count is seen on the next frame.
class StoredCount : public Component {
  UNVEIL_COMPONENT(StoredCount)

 public:
  // Shows the store as it stands, in the frame after a write.
  StoredCount() { setPace(Pace::OnChange); }
  std::string key{Balances::kBoosterUnits};
  std::string prefix = "x";

 protected:
  void onEnable() override { show(); }
  void update() override { show(); }

 private:
  void show();
};

}  // namespace unveil::game
