#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Button;
}

namespace unveil::game {

// The way from a screen with no keys to the main menu's exchange of IP for keys. In the game
// scene `GoToExchange` marks the wish in the store and loads the main menu; in the main menu the
// component finds the mark on its first frame, clears it and presses `presses` in order (the
// shop's opening control, then the keys tab), so the exchange opens the way a player opens it.
class ExchangeShortcut : public Component {
  UNVEIL_COMPONENT(ExchangeShortcut)

 public:
  // Looks at the store once shown: paced by the frames that change it.
  ExchangeShortcut() { setPace(Pace::OnChange); }
  static constexpr std::string_view kMenuScene = "MainMenu";

  std::vector<Ref<Button>> presses;

  void GoToExchange();

 protected:
  void update() override;

 private:
  bool checked_ = false;
};

}  // namespace unveil::game
