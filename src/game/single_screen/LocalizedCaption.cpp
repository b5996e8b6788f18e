#include "game/single_screen/LocalizedCaption.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

void LocalizedCaption::onCreate() {
  subscription_ = engine().localization().subscribe([this] { Refresh(); });
}

void LocalizedCaption::onEnable() { Refresh(); }

void LocalizedCaption::onDestroy() {
  if (subscription_ != 0) engine().localization().unsubscribe(subscription_);
  subscription_ = 0;
}

void LocalizedCaption::Refresh() {
  Text* label = object().get<Text>();
  if (!label) return;
  const std::string text = engine().localization().term(term);
  // A translation is plain text; on a rich label it must not read as markup.
  label->setText(dynamic_cast<RichText*>(label) ? RichText::escape(text) : text);
}

}  // namespace unveil::game
