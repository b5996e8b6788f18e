#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/GameSceneKeys.hpp"
#include "game/data/QuizRun.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class AudioClip;
class Button;
class Image;
class InputField;
class Picture;
class RichText;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

class ChampionReveal;
class CorrectAnswerController;
class KillSeriesManager;
class UnlockerScriptnNEW;

// The play screen of the scene-based line. It keeps the game scene's own shuffled level order
// ("MyNext" slots), loads the champion of the current level, judges the typed answer against the
// ten accepted names, pays IP with the kill-series bonus and the booster, moves to the next level
// two seconds after a right answer, trades a level for a later one for a key, and leads back to
// the main menu. Progress is "CurrentData", the number of levels solved, written the moment a
// level is solved; every scene start reads it again.
//
// The skill unlocker on the same object starts first (its order in the scene is lower): it finds
// the covers this controller's level load shows and hides.
class GamePlayNEW : public Component {
  UNVEIL_COMPONENT(GamePlayNEW)

 public:
  // Its per-frame work shows what changed the level, the boosters and the answer.
  GamePlayNEW() { setPace(Pace::OnChange); }
  // What every component of the class shares in a run, one set per world (kept across scene loads).
  struct Shared {
    // The current question line: [0] image id, [1]..[10] the names.
    std::vector<std::string> MyQues = std::vector<std::string>(10);
    // The level being played, counted from 1, once the scene has started.
    int QCurrent = 0;
    // The question index of the level being played.
    int MyNext = 0;
    int IPBooster = 0;
    // Whether the store holds a booster unit, as the last frame saw it.
    bool isIPBoostON = false;
    int MyFirstUp = 0;
    int ADCounter = 0;
  };
  static Shared& shared(World& world) { return worldState<Shared>(world); }
  Shared& shared() const { return classState<Shared>(); }

  using Clip = std::shared_ptr<AudioClip>;
  static constexpr float kNextLevelDelay = 2.0f;
  static constexpr float kButtonsBackDelay = 0.5f;
  static constexpr float kMessageSeconds = 2.0f;
  static constexpr const char* kNoPictureTerm = "NO_PICTURE_TEXT";

  Ref<Image> PlayerIcon;
  int CurrentIP = 0;
  int CurrentKeys = 0;
  Ref<RichText> IPPointText;
  Ref<RichText> KeysText;
  Clip TypeSound;
  Ref<ScreenObject> NoMoreKeysWindow;
  Ref<KillSeriesManager> killSeriesManager;
  Ref<InputField> PlayerAnswerText;
  Ref<Image> MyPictureImage;
  // How many levels (champions) the game has; the question file holds at least this many lines.
  int NumberOfTiles = 0;
  // The banner is driven through the kill series; kept for the scene.
  Ref<CorrectAnswerController> WinWindow;
  // Says who the champion was after a right answer or a skip.
  Ref<ChampionReveal> championReveal;
  bool GameISFinished = false;
  Ref<ScreenObject> AboutWindowOBJ;
  Ref<ScreenObject> FinishedGameOBJDis;
  std::shared_ptr<Picture> AnswersLoadingImg;
  Ref<ScreenObject> IPBoosterIcon;
  Ref<ScreenObject> CurrentLevel;
  Ref<UnlockerScriptnNEW> UnlockScript;
  Clip WinEffect;
  Ref<ScreenObject> SolveBtn;
  Ref<Button> DoneButton;
  Ref<Button> BackButton;
  Ref<Button> ReplaceButton;
  Ref<Button> SkipButton;

  // Letter hints bought with keys; each one bought lowers the reward like a cover.
  static constexpr const char* kAlmostTerm = "ANSWER_ALMOST_TEXT";
  static constexpr const char* kHintUsedUpTerm = "HINT_USED_UP_TEXT";
  int ShowLengthPrice = 1;
  int RevealLetterPrice = 1;
  // The answer's shape, a blank per letter, word by word.
  Ref<RichText> AnswerShapeText;
  Ref<RichText> ShowLengthPriceText;
  Ref<RichText> RevealLetterPriceText;
  void ShowLength();
  // Puts the name's next letter in the answer field, where it stays.
  void RevealLetter();
  // The name the hints spell: the one the interface language accepts (English, as it is
  // written, for the languages without a column of their own).
  std::string hintName() const;
  // "_ _ _   _ _ _ _ _ _": a blank for each letter, the first `shown` letters written in.
  static std::string ShapeOf(std::string_view name, size_t shown);
  const std::string& lockedLetters() const { return lockedLetters_; }

  // Levels.
  void loadLvlDetails(int ChampIndex, bool resetUnlocks);
  void loadSkillImages(const std::string& champId, Image* container, const std::shared_ptr<Picture>& loadingImg);
  void decodeNextPicture();
  bool isChampSkillsSpriteAvailable(const std::string& champIndexStr) const;
  void RefreshPoints();
  void EnableSkip();
  void DisableSkip();
  Routine WaitForReset(float waitTime);
  Routine ResetScoreWindow(float waitTime);
  Routine LoadingSkinsScene(float waitTime);
  Routine LoadingItemsMode(float waitTime);
  Routine ExitGame(float waitTime);

  // Answers and the controls of the answer area.
  void OnDoneButton();
  void Skip();
  void AddToUnlockedBanners(int bannerID);
  void TypingSound();
  void BackBtnClick();
  void SOLVERFORTEST();

  // Whether the current level's question line could be read and is shown.
  bool levelShown() const { return run_.shown(); }
  // Whether the level's picture can be shown (a missing or damaged file shows its plain colour,
  // and its covers would sell a hint nobody can see).
  bool pictureShown() const { return pictureShown_; }
  // Tells the player that this level's covers are not sold, its picture cannot be shown.
  void TellPictureNotShown();
  // Whether a right answer's level change is under way (the solved level is still on screen).
  bool levelChangePending() const { return levelChangePending_; }

 protected:
  void onStart() override;
  void lateUpdate() override;

 private:
  void showLevelCounter();
  void showBoosterState();
  void showPlayerIcon();
  void enterFinishedState();
  void setAnswerButtons(bool available);
  void clearCoverState();
  void clearLevel();
  void closeTutorial();
  void passUnshownLastLevel();
  int payRightAnswer(int bonus);
  void showHints();
  int hintsOnLevel() const;
  bool buyHint(int price, const char* what);
  void showTerm(const std::string& term);
  int imageIdForReports() const;
  const std::string& championForReports() const;

  int keysToSkip = 1;
  std::string MyCurrentQ{GameSceneKeys::CurrentData};
  std::string MyDataBaseName{GameSceneKeys::QuestionFile};
  int DoneButtons = 0;
  // The level order, the question on screen and the next level's picture.
  QuizRun run_{GameSceneKeys::Order(), GameSceneKeys::QuestionFile};
  bool pictureShown_ = false;
  bool levelChangePending_ = false;
  std::string lockedLetters_;
};

}  // namespace unveil::game
