#include "game/menus/LanguageSetter.hpp"

#include <string>

#include "game/menus/RSWindowsManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Dropdown.hpp"

namespace unveil::game {

// Each time the list shows, so it is right on its first drawn frame and after the language
// was changed elsewhere meanwhile.
void LanguageSetter::onEnable() {
  Dropdown* list = object().get<Dropdown>();
  if (!list) return;
  if (const auto position = RSWindowsManager::positionOf(engine().localization().currentLanguage())) {
    list->setValueWithoutNotify(*position);
  }
  // The list's change handler: a choice is a position.
  if (listener_ == 0) {
    listener_ = list->onValueChanged.addListener([self = Ref<LanguageSetter>(this)](int index) {
      if (self) self->SetLang(index);
    });
  }
}

void LanguageSetter::SetLang(int index) {
  const auto languages = RSWindowsManager::languages();
  if (index < 0 || index >= static_cast<int>(languages.size())) return;
  engine().localization().setCurrentLanguage(languages[static_cast<size_t>(index)].name);
}

void LanguageSetter::declare(Declaration<LanguageSetter>& d) { d.op(UNVEIL_MEMBER(SetLang)); }

UNVEIL_REGISTER_COMPONENT(LanguageSetter)

}  // namespace unveil::game
