#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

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

  // The four interface languages in the order the language list offers them, and the code each
  // shows on the language button (Turkish's in lower case, as the players know it).
  struct Language {
    std::string_view name;
    std::string_view code;
  };
  static constexpr Language kLanguages[] = {
      {"English (United States)", "EN"},
      {"Portuguese (Brazil)", "PT"},
      {"German (Germany)", "DE"},
      {"Turkish", "tr"},
  };
  // The position of `name` among them, if it is one.
  static std::optional<int> positionOf(std::string_view name);

 private:
  void checkLang();
};

}  // namespace unveil::game
