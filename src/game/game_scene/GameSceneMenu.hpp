#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class AudioClip;
class Image;
class Picture;
class RichText;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

// The header of the game scene: the player's icon, name, IP and keys as the scene opens, a way
// back to the main menu, a typing sound and a shop tip. It works on the store alone; balance
// changes during play are shown by the controller, on the same labels.
class GameSceneMenu : public Component {
  UNVEIL_COMPONENT(GameSceneMenu)

 public:
  Ref<ScreenObject> IPBoostIcon;
  Ref<RichText> IPPointText;
  Ref<RichText> KeysText;
  Ref<RichText> PlayerName;
  int CurrentIP = 0;
  int CurrentKeys = 0;
  Ref<ScreenObject> NotificationBar;
  Ref<Image> PlayerIcon;
  std::shared_ptr<AudioClip> TypeSound;
  std::shared_ptr<AudioClip> ShopEffect;
  std::vector<std::shared_ptr<Picture>> BorderRanks;
  Ref<ScreenObject> ShopTIP;
  Ref<RichText> ProfileName;
  Ref<RichText> ProfileMMR;
  Ref<RichText> ProfileQurrentLevel;
  Ref<RichText> CompletedGameText;
  Ref<Image> ProfileBackGround;
  Ref<Image> ProfileIcon;
  Ref<Image> ProfileRank;
  std::vector<std::shared_ptr<Picture>> RankIcon;

  void RefreshPoints();
  void LoadData();
  void TypingSound();
  void BackBtnClick();
  void ShopTriggerON();
  void ShopTriggerOFF();

 protected:
  void onStart() override;
};

}  // namespace unveil::game
