#pragma once

#include <memory>

#include "platform/core/Component.hpp"

namespace unveil {
class AudioClip;
}

namespace unveil::game {

// Put on a button: every press sends the button's own clip to the music manager's effect entry.
class ButtonClickSound : public Component {
  UNVEIL_COMPONENT(ButtonClickSound)

 public:
  std::shared_ptr<AudioClip> sound;  // none: the button is silent

  void playSfx();

 protected:
  void onStart() override;
};

}  // namespace unveil::game
