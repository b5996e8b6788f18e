#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Image;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

class ExchangeScript;
class MainMenuScript;

// The icon tab of the exchange popup: an owned icon becomes the player's icon at a click, an
// unowned one is bought for 10 IP with the accept button. The icon ("CurrentIcon") shows on
// the menu and in the profile; the owned ones are listed in "UnlockedIcons". An icon already
// owned is never charged again, whatever asks for the purchase.
class IconsScriptSHOP : public Component {
  UNVEIL_COMPONENT(IconsScriptSHOP)

 public:
  // What every component of the class shares in a run, one set per world (kept across scene loads).
  struct Shared {
    // The icon last selected or loaded; kept across scene loads.
    int SelectedIcon = 0;
  };
  static Shared& shared(World& world) { return worldState<Shared>(world); }
  Shared& shared() const { return classState<Shared>(); }

  static constexpr int kIconPrice = 10;

  Ref<ScreenObject> GlowEffect;
  Ref<ScreenObject> PurchasedEffect;
  Ref<Image> PlayerIcon;
  Ref<Image> ProfileIcon;
  Ref<ExchangeScript> ex;
  Ref<MainMenuScript> MMS;
  std::vector<std::string> IconsUnlocked;
  std::vector<std::string> IconsUnlockedList;
  std::string IconsIntsSaved;

  // Marks the owned icons among the shown buttons; the count the icon tab is sized by.
  int GetAndSplitIcons();
  // An icon button, named by its number.
  void OnClicked(ScreenObject* button);
  void AcceptClick();
  void UnlockedIcons();
  void SetPlayerIcon();
  void CancelBtn();

 protected:
  void onStart() override;

 private:
  void showIcon(int icon);
};

}  // namespace unveil::game
