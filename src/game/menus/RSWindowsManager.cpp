/*
 * Switches between the registration screen's windows by hiding all three and then showing the one
 * asked for, so no show method needs to know which was up before. A window missing from the scene
 * is skipped. The login window also refreshes the language button, whose code comes from the
 * position of the current language in the known list.
 */
#include "game/menus/RSWindowsManager.hpp"

#include <string>

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

namespace {
void show(const Ref<ScreenObject>& window, bool shown) {
  if (window) window->setActive(shown);
}
}  // namespace

std::span<const LanguageInfo> RSWindowsManager::languages() { return knownLanguages(); }

std::optional<int> RSWindowsManager::positionOf(std::string_view name) {
  const std::span<const LanguageInfo> list = languages();
  for (size_t i = 0; i < list.size(); ++i) {
    // The match is exact, case included, and the first one wins.
    if (list[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

void RSWindowsManager::hideAll() {
  show(LoginWindow, false);
  show(LanguageWindow, false);
  show(IconSelector, false);
}

void RSWindowsManager::ShowLoginWindow() {
  hideAll();
  checkLang();
  show(LoginWindow, true);
}

void RSWindowsManager::ShowIconSelector() {
  hideAll();
  show(IconSelector, true);
}

void RSWindowsManager::ShowLanguageWindow() {
  hideAll();
  show(LanguageWindow, true);
}

void RSWindowsManager::checkLang() {
  const auto position = positionOf(engine().localization().currentLanguage());
  // A current language outside the list leaves the button's text as it was.
  if (position && LanguageBtnText)
    LanguageBtnText->setText(std::string(languages()[static_cast<size_t>(*position)].code));
}

void RSWindowsManager::declare(Declaration<RSWindowsManager>& d) {
  d.ref(UNVEIL_MEMBER(LoginWindow));
  d.ref(UNVEIL_MEMBER(LanguageWindow));
  d.ref(UNVEIL_MEMBER(IconSelector));
  d.ref(UNVEIL_MEMBER(LanguageBtnText));
  d.op(UNVEIL_MEMBER(hideAll));
  d.op(UNVEIL_MEMBER(ShowLoginWindow));
  d.op(UNVEIL_MEMBER(ShowIconSelector));
  d.op(UNVEIL_MEMBER(ShowLanguageWindow));
}

UNVEIL_REGISTER_COMPONENT(RSWindowsManager)

}  // namespace unveil::game
