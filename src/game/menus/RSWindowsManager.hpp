#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/text/Languages.hpp"

namespace unveil {
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

// Which of the registration screen's three windows is up (the name, icon and language
// windows; at most one), and the two-letter code on the language button.
class RSWindowsManager : public Component {
  UNVEIL_COMPONENT(RSWindowsManager)

 public:
  Ref<ScreenObject> LoginWindow;
  Ref<ScreenObject> LanguageWindow;
  Ref<ScreenObject> IconSelector;
  Ref<Text> LanguageBtnText;

  void hideAll();
  void ShowLoginWindow();
  void ShowIconSelector();
  void ShowLanguageWindow();

  // The interface languages in the order the language list offers them (the platform's known
  // languages: English first, then Portuguese (Brazil), German, Turkish, Spanish, Polish,
  // Hungarian, Greek, Korean, Chinese (Simplified), Japanese), each with the code its button shows.
  static std::span<const LanguageInfo> languages();
  // The position of `name` among them, if it is one.
  static std::optional<int> positionOf(std::string_view name);

 private:
  void checkLang();
};

}  // namespace unveil::game
