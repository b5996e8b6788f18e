/*
 * Connects the button on its own object to the shared effects player: a press runs playSfx, which
 * passes the clip to AudioManager.
 */
#include "game/audio/ButtonClickSound.hpp"

#include "game/audio/AudioManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"
#include "platform/ui/Button.hpp"

namespace unveil::game {

void ButtonClickSound::onStart() {
  Button* button = object().get<Button>();
  if (!button) return;
  // The listener holds a Ref instead of a bare pointer, so a press after this component is gone
  // does nothing.
  button->addListener([self = Ref<ButtonClickSound>(this)] {
    if (self) self->playSfx();
  });
}

void ButtonClickSound::playSfx() {
  if (!sound) return;
  if (AudioManager* audio = AudioManager::Instance(object().world())) audio->PlayEffect(sound);
}

void ButtonClickSound::declare(Declaration<ButtonClickSound>& d) {
  d.field(UNVEIL_MEMBER(sound));
  d.op(UNVEIL_MEMBER(playSfx));
}

UNVEIL_REGISTER_COMPONENT(ButtonClickSound)

}  // namespace unveil::game
