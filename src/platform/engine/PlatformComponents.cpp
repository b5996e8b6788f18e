/*
 * Adds the platform's built-in component types to the registry the caller passes in, one add call
 * for each type.
 */
#include "platform/engine/PlatformComponents.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/StartCalls.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/HorizontalLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/ParticlePlayer.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "platform/ui/Text.hpp"

namespace unveil {

// Including a component's header does not register it: a type gets in through its own add call
// here, so a new one needs both. The calls are kept in alphabetical order.
void registerPlatformComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>();
  registry.add<Button>();
  registry.add<Canvas>();
  registry.add<CanvasGroup>();
  registry.add<Image>();
  registry.add<InputField>();
  registry.add<LocalizedText>();
  registry.add<RichText>();
  registry.add<StartCalls>();
  registry.add<Text>();
}

}  // namespace unveil
