#include "platform/ui/LocalizedText.hpp"

#include "platform/scene/ComponentRegistry.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/log/Log.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil {

void LocalizedText::setTerm(std::string term) {
  term_ = std::move(term);
  if (isActiveAndEnabled()) refresh();
}

void LocalizedText::refresh() {
  if (term_.empty()) return;
  Text* label = object().get<Text>();
  if (!label) {
    if (!warned_)
      services().log().warning("LocalizedText on " + object().path() + " has no label to show \"" + term_ + "\"");
    warned_ = true;
    return;
  }
  const std::string text = services().localization().term(term_);
  // A translation is plain text; on a rich label it must not read as markup.
  label->setText(dynamic_cast<RichText*>(label) ? RichText::escape(text) : text);
}

void LocalizedText::onEnable() {
  subscription_ = services().localization().subscribe([self = Ref<LocalizedText>(this)] {
    if (LocalizedText* t = self.get()) t->refresh();
  });
  // The language may have changed while the label was hidden.
  refresh();
}

void LocalizedText::onDisable() {
  services().localization().unsubscribe(subscription_);
  subscription_ = 0;
}

void LocalizedText::declare(Declaration<LocalizedText>& d) { d.property("term", &LocalizedText::setTerm); }

UNVEIL_REGISTER_COMPONENT(LocalizedText)

}  // namespace unveil
