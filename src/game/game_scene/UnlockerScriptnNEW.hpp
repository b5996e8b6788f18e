#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class AudioClip;
class Button;
class Image;
class Picture;
class RichText;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

class GamePlayNEW;

// The four covers over the champion's skills picture, QSkill, WSkill, ESkill and RSkill, found by
// name. One of Q, W and E opens free on every level (never R); each other cover opens for one key.
// Each cover has its button (`CoverButtons`); the button's picture is the lock while the cover waits
// to be bought and the unlock picture for the 0.8 s between paying and the cover going. Which covers
// are open is kept in the store, so a level resumes as it was left. Until the player first presses
// a cover, tutorial arrows and dark edges point at the covers.
class UnlockerScriptnNEW : public Component {
  UNVEIL_COMPONENT(UnlockerScriptnNEW)

 public:
  using Clip = std::shared_ptr<AudioClip>;
  static constexpr float kUnlockShowSeconds = 0.8f;
  static constexpr int kPrice = 1;

  int RandomSkillNumber = 0;  // the level's free skill: 0 Q, 1 W, 2 E, 3 R
  Clip UnlockEffect;
  std::shared_ptr<Picture> lockImage;
  std::shared_ptr<Picture> unlockImage;
  // One per skill, Q to R.
  std::vector<Ref<ScreenObject>> TutArrows;
  std::vector<Ref<ScreenObject>> BlackEdges;
  // The button that buys each cover, carrying the lock picture.
  std::vector<Ref<Button>> CoverButtons;
  Ref<RichText> QKeysText;
  Ref<RichText> WKeysText;
  Ref<RichText> EKeysText;
  Ref<RichText> RKeysText;

  void LoadData();
  void LoadSkillsData();
  void SkillChecker();
  void UpdateUnlockCost();
  void UnlockQSkill();
  void UnlockWSkill();
  void UnlockESkill();
  void UnlockRSkill();
  Routine TurnOffSkill(float waitTime);

  // The covers over no picture would sell nothing: they go while a level cannot be shown.
  void ShowCovers(bool shown);
  void HideTutorial();

 protected:
  void onStart() override;

 private:
  static constexpr std::array<const char*, 4> kLetters = {"Q", "W", "E", "R"};
  void Unlock(int skill);
  void SaveData();
  std::string tutorialState() const;
  Ref<ScreenObject>& cover(int skill);
  int& flag(int skill);
  Button* coverButton(int skill);
  void setCoverPicture(int skill, const std::shared_ptr<Picture>& picture);
  void setCoverButtons(bool available);
  void setMarks(const std::vector<Ref<ScreenObject>>& marks, bool shown);

  Ref<ScreenObject> QSkill;
  Ref<ScreenObject> WSkill;
  Ref<ScreenObject> ESkill;
  Ref<ScreenObject> RSkill;
  Ref<GamePlayNEW> GSM;
  int UnlockAmount = 0;
  int QUnlocked = 0;
  int WUnlocked = 0;
  int EUnlocked = 0;
  int RUnlocked = 0;
  bool turningOff_ = false;
};

}  // namespace unveil::game
