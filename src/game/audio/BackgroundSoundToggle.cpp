/*
 * Flips the engine's keep-sound-in-background setting and writes the matching term into the label;
 * the component holds no copy of the setting, so the label is drawn from the engine at start and
 * again after each flip.
 */
#include "game/audio/BackgroundSoundToggle.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/LocalizedText.hpp"

namespace unveil::game {

void BackgroundSoundToggle::onStart() { showState(); }

void BackgroundSoundToggle::Toggle() {
  engine().setKeepSoundInBackground(!engine().keepSoundInBackground());
  showState();
}

void BackgroundSoundToggle::showState() {
  LocalizedText* label = StateLabel ? StateLabel->get<LocalizedText>() : nullptr;
  if (label) label->setTerm(engine().keepSoundInBackground() ? kOnTerm : kOffTerm);
}

void BackgroundSoundToggle::declare(Declaration<BackgroundSoundToggle>& d) {
  d.ref(UNVEIL_MEMBER(StateLabel));
  d.op(UNVEIL_MEMBER(Toggle));
}

UNVEIL_REGISTER_COMPONENT(BackgroundSoundToggle)

}  // namespace unveil::game
