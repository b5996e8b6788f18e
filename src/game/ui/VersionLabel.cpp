/*
 * Writes the build's version, bare or inside a translated term, into the Text on its object. It
 * listens to the localization only while enabled, and each notice runs refresh.
 */
#include "game/ui/VersionLabel.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

std::string VersionLabel::version() { return UNVEIL_VERSION; }

void VersionLabel::refresh() {
  Text* label = object().get<Text>();
  if (!label) return;
  label->setText(term.empty() ? version() : engine().localization().term(term, {version()}));
}

void VersionLabel::onEnable() {
  subscription_ = engine().localization().subscribe([this] { refresh(); });
  // The language may have changed while the label was disabled and not listening.
  refresh();
}

void VersionLabel::onDisable() {
  // The callback holds a bare this, so it must not outlast the label.
  engine().localization().unsubscribe(subscription_);
  subscription_ = 0;
}

void VersionLabel::declare(Declaration<VersionLabel>& d) { d.field(UNVEIL_MEMBER(term)); }

UNVEIL_REGISTER_COMPONENT(VersionLabel)

}  // namespace unveil::game
