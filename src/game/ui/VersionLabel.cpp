/*
 * Writes the version into the label's text on enabling and on each localization notice, and
 * listens only while enabled.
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
  std::string text = term.empty() ? "{0}" : engine().localization().term(term);
  // Only the first "{0}" is replaced, and a text without one is shown unchanged.
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, version());
  label->setText(std::move(text));
}

void VersionLabel::onEnable() {
  subscription_ = engine().localization().subscribe([this] { refresh(); });
  refresh();
}

void VersionLabel::onDisable() {
  // The callback holds a bare `this`, so it must not stay subscribed after the component is
  // disabled.
  engine().localization().unsubscribe(subscription_);
  subscription_ = 0;
}

void VersionLabel::declare(Declaration<VersionLabel>& d) { d.field(UNVEIL_MEMBER(term)); }

UNVEIL_REGISTER_COMPONENT(VersionLabel)

}  // namespace unveil::game
