#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

// The profile popup's name, filled from the store each time the popup opens. The rank and the
// statistics are places the scene fills; the mode buttons only note what was asked.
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

  void LoadInfo();
  void ChampModeLoad();
  void SkinsModeLoad();
  void ItemsModeLoad();

 protected:
  void onEnable() override;
};

}  // namespace unveil::game
