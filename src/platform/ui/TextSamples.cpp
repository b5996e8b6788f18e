/*
 * Names the keys under which a scene file fills the three string lists that the class then only
 * reads.
 */
#include "platform/ui/TextSamples.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"

namespace unveil {

void TextSamples::declare(Declaration<TextSamples>& d) {
  d.field("terms", &TextSamples::terms_);
  d.field("texts", &TextSamples::texts_);
  d.field("values", &TextSamples::values_);
}

UNVEIL_REGISTER_COMPONENT(TextSamples)

}  // namespace unveil
