#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Button;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

// The icon grid of the registration screen. Its buttons are named by their icon number and
// each calls OnClicked with itself; the glow frame moves onto the clicked one. The window's
// confirm control can be pressed only once an icon has been picked there, so a player never
// confirms "no icon" by accident.
class IconSelector : public Component {
  UNVEIL_COMPONENT(IconSelector)

 public:
  // What every component of the class shares in a run, one set per world (kept across scene loads).
  struct Shared {
    // The icon last clicked in this run (0: none yet); kept across scene loads.
    int SelectedIcon = 0;
  };
  static Shared& shared(World& world) { return worldState<Shared>(world); }
  Shared& shared() const { return classState<Shared>(); }

  Ref<ScreenObject> GlowEffect;
  Ref<Button> ConfirmButton;

  void OnClicked(ScreenObject* button);

 protected:
  void onEnable() override;
};

}  // namespace unveil::game
