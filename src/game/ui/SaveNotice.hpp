#pragma once

#include "platform/core/Component.hpp"

namespace unveil::game {

// Tells the player in the message window what became of their saved game: set aside and a new
// game started, not being saved (read-only, disk full, failing writes), and saved again. Each
// word from the store is told once, as soon as a message window is there to show it. Put it next
// to the scene's ShopManager; any scene with a message window can carry one.
class SaveNotice : public Component {
  UNVEIL_COMPONENT(SaveNotice)

 public:
  // "Saved again" is good news and goes by itself; the bad news stays until the player closes it.
  float SavedAgainSeconds = 4;

 protected:
  void update() override;
};

}  // namespace unveil::game
