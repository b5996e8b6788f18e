#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

class ProfileGallery;

// The profile popup, filled from the store each time it opens: the name, what the player did in
// both lines (right and wrong answers, keys used, IP spent) and the level the game scene is on.
// The mode buttons open the gallery: the champions named, the icons owned (Skins) and the
// banners owned (Items); Skins and Items are hidden while there is nothing of theirs to show.
class ProfileController : public Component {
  UNVEIL_COMPONENT(ProfileController)

 public:
  Ref<ScreenObject> PlayerRank;
  Ref<Text> PlayerName;
  Ref<Text> WrongAnswersText;
  Ref<Text> RightAnswersText;
  Ref<Text> CurrentLevel;
  Ref<Text> KeysUsedText;
  Ref<Text> IPSpentText;
  Ref<ProfileGallery> Gallery;
  Ref<ScreenObject> SkinsButton;
  Ref<ScreenObject> ItemsButton;

  // Fills every line again from the store.
  void LoadInfo();
  void ChampModeLoad();
  void SkinsModeLoad();
  void ItemsModeLoad();

 protected:
  void onEnable() override;

 private:
  int gameSceneLevel() const;
};

}  // namespace unveil::game
