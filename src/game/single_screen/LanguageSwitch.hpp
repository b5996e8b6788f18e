#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil::game {

class GameController;

// The menu's language control: moves the interface to the next of the terms table's languages
// (after the last comes the first again), then lets the controller write the short caption.
// The caption shows the current language from the moment the control is created.
class LanguageSwitch : public Component {
  UNVEIL_COMPONENT(LanguageSwitch)

 public:
  Ref<GameController> gameController;

  void NextLanguage();

 protected:
  void onCreate() override;
};

}  // namespace unveil::game
