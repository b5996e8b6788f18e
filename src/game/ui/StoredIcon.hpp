#pragma once

#include <string>

#include "game/data/Balances.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Image;
}

namespace unveil::game {

// Shows the player's icon as the store has it: the picture `prefix` + the number stored under
// `key` ("Icons/" + "CurrentIcon"; 1 while none is stored), on `image` when created and on every
// `Show`. Whatever else sets the image afterwards (the shop's remembered choice) stands.
class StoredIcon : public Component {
  UNVEIL_COMPONENT(StoredIcon)

 public:
  Ref<Image> image;
  std::string key{Balances::kIcon};
  std::string prefix = "Icons/";

  void Show();

 protected:
  void onCreate() override { Show(); }
};

}  // namespace unveil::game
