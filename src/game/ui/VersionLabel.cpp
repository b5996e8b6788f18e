#include "game/ui/VersionLabel.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

std::string VersionLabel::version() { return UNVEIL_VERSION; }

void VersionLabel::onStart() {
  Text* label = object().get<Text>();
  if (!label) return;
  std::string text = format;
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, version());
  label->setText(std::move(text));
}

void VersionLabel::declare(Declaration<VersionLabel>& d) { d.field(UNVEIL_MEMBER(format)); }

UNVEIL_REGISTER_COMPONENT(VersionLabel)

}  // namespace unveil::game
