/*
 * Steps the interface language on one place in the localization's list and has the controller
 * refresh its caption, both at creation and after each press. Without a wired controller the
 * language still changes.
 */
#include "game/single_screen/LanguageSwitch.hpp"

#include <algorithm>

#include "game/single_screen/GameController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/text/Localization.hpp"

namespace unveil::game {

void LanguageSwitch::onCreate() {
  if (gameController) gameController->checkLang();
}

void LanguageSwitch::NextLanguage() {
  Localization& localization = engine().localization();
  const auto& languages = localization.languages();
  if (!languages.empty()) {
    auto at = std::find(languages.begin(), languages.end(), localization.currentLanguage());
    // With three languages, index 2 gives (2 + 1) % 3 = 0; a current language not in the list also
    // starts at 0.
    const size_t next =
        at == languages.end() ? 0 : (static_cast<size_t>(at - languages.begin()) + 1) % languages.size();
    localization.setCurrentLanguage(languages[next]);
  }
  if (gameController) gameController->checkLang();
}

void LanguageSwitch::declare(Declaration<LanguageSwitch>& d) {
  d.ref(UNVEIL_MEMBER(gameController));
  d.op(UNVEIL_MEMBER(NextLanguage));
}

UNVEIL_REGISTER_COMPONENT(LanguageSwitch)

}  // namespace unveil::game
