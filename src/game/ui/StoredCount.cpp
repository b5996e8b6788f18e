/*
 * Writes the prefix and the stored number into the Text on the same object whenever the component
 * is enabled or updated.
 */
#include "game/ui/StoredCount.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

void StoredCount::show() {
  Text* label = object().get<Text>();
  if (!label) return;
  std::string text = prefix + std::to_string(engine().store().getInt(key));
  // An update can come without this number having changed, so equal text is not set again.
  if (label->text() != text) label->setText(std::move(text));
}

void StoredCount::declare(Declaration<StoredCount>& d) {
  d.field(UNVEIL_MEMBER(key));
  d.field(UNVEIL_MEMBER(prefix));
}

UNVEIL_REGISTER_COMPONENT(StoredCount)

}  // namespace unveil::game
