#pragma once

#include "platform/core/Component.hpp"

namespace unveil::game {

// Sits on the language drop-down: shows the current interface language whenever it shows, and a choice in the list (a
// position of RSWindowsManager::kLanguages) becomes the interface language, which relabels every localized text on
// screen at once.
class LanguageSetter : public Component {
  UNVEIL_COMPONENT(LanguageSetter)

 public:
  // Positions 0 to 3; any other does nothing.
  void SetLang(int index);

 protected:
  void onEnable() override;

 private:
  int listener_ = 0;
};

}  // namespace unveil::game
