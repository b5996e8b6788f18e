#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/QuizRun.hpp"
#include "game/data/SingleScreenKeys.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class Button;
class Image;
class Picture;
class InputField;
class RichText;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

class ButtonScript;
class ChampionReveal;
class CorrectAnswerController;
class WrongAnswerShake;

// The one controller of the single-screen game. It switches the panels of its scene (onboarding,
// menu, game, timed deal), loads levels from the question file in the player's shuffled order,
// judges typed answers against the champion's name in ten languages, sells skill covers for keys
// and keeps the balances. Everything that matters across runs lives in the player store and is
// read again when the game is opened.
class GameController : public Component {
  UNVEIL_COMPONENT(GameController)

 public:
  // Its per-frame work keeps the typed answer in step with what changed it.
  GameController() { setPace(Pace::OnChange); }
  static constexpr int kTargetFrameRate = 60;
  // Letters for the tiles that the English name leaves over, in this order (W to Z never appear).
  static constexpr std::string_view kFillerLetters = "ABCDEFGHIJKLMNOPQRSTUV";
  // "LEVEL 6": the level number as each language writes it.
  static constexpr std::string_view kLevelTerm = "LEVEL_NUMBER_TEXT";
  static constexpr float kNextLevelDelay = 2.0f;
  static constexpr float kButtonsBackDelay = 0.5f;
  static constexpr float kMessageSeconds = 2.0f;
  // The message a too short name brings, as a term of the interface languages.
  static constexpr std::string_view kNameTooShortTerm = "NAME_TOO_SHORT_TEXT";
  // Characters as the player sees them (Culture::characterCount: blanks count, invisible
  // characters do not), in a name with something visible.
  static constexpr size_t kMinNameCharacters = 4;
  // Shown when a cover is tapped over a level picture that cannot be shown.
  static constexpr const char* kNoPictureTerm = "NO_PICTURE_TEXT";
  // Said for an answer one edit away from a name, and for a hint with nothing left to give.
  static constexpr const char* kAlmostTerm = "ANSWER_ALMOST_TEXT";
  static constexpr const char* kHintUsedUpTerm = "HINT_USED_UP_TEXT";

  // Panels and labels wired by the scene.
  Ref<ScreenObject> MenuCanvas;
  Ref<ScreenObject> ShopCanvas;
  Ref<ScreenObject> GameCanvas;
  Ref<ScreenObject> OnBoardingCanvas;
  Ref<ScreenObject> OnBoardingLoginWindow;
  Ref<ScreenObject> RVShopCanvas;
  Ref<RichText> MenuIPText;
  Ref<RichText> MenuKeysText;
  Ref<RichText> GameKeysText;
  Ref<RichText> GameIPText;
  Ref<RichText> PlayerNameText;
  Ref<RichText> GamePlayerNameText;
  Ref<RichText> currentLevelText;
  Ref<Image> playerIcon;

  int playerIP = 0;
  int playerKeys = 0;
  int FirstLoginIP = 0;
  int FirstLoginKeys = 0;

  Ref<ScreenObject> ControlsHolder;
  // The letter tiles, in a random order fixed for the whole run once the controller is set up.
  std::vector<Ref<ButtonScript>> TypeButtons;
  // The question count N of the level order (it does not count tiles).
  int NumberOfTiles = 0;
  int SkillUnlockPrice = 1;
  int CurrentLevel = 1;
  int ChampionIndex = 0;
  int TotalUnlockedSkills = 0;
  int BoosterCounter = 2;
  // Placed (as a copy) on every bought cover.
  Ref<ScreenObject> unlockEffect;
  Ref<ScreenObject> BoosterIcon;
  Ref<InputField> PlayerAnswerText;
  Ref<Image> CurrentLevelImage;
  // The fields of the current question line.
  std::vector<std::string> CurrentAnswer = std::vector<std::string>(10);
  Ref<CorrectAnswerController> WinWindow;
  // Says who the champion was after a right answer or a skip.
  Ref<ChampionReveal> championReveal;
  // Shakes and flashes the answer field on a wrong answer.
  Ref<WrongAnswerShake> answerShake;
  bool isGameFinished = false;
  bool RemoveAll = false;
  bool SkipEnabled = false;
  bool isIPBooster = false;
  // The game panel's controls, all turned on and off together.
  std::vector<Ref<Button>> GameButtons;
  // The skip control among them: off on the last level and after a skip.
  Ref<Button> SkipButton;
  // The skill covers, each carrying a CanvasGroup, under one parent.
  std::vector<Ref<ScreenObject>> Skills;
  // Each cover's lock mark, in the order of `Skills`: hidden while its cover is bought away.
  std::vector<Ref<ScreenObject>> SkillLocks;

  // Player-store key names (SingleScreenKeys).
  std::string ref_playerIP{SingleScreenKeys::IP};
  std::string ref_playerKeys{SingleScreenKeys::Keys};
  std::string ref_skill{SingleScreenKeys::Skill};
  std::string ref_answersFile{SingleScreenKeys::AnswersFile};
  std::string ref_currentLevel{SingleScreenKeys::CurrentLevel};
  std::string ref_championIndex{SingleScreenKeys::ChampionIndex};
  std::string ref_firstGame{SingleScreenKeys::FirstGame};
  std::string ref_championsCount{SingleScreenKeys::ChampionsCount};
  std::string ref_isFirstUnlock{SingleScreenKeys::IsFirstUnlock};
  std::string ref_totalUnlockedSkills{SingleScreenKeys::TotalUnlockedSkills};
  std::string ref_isGameFinished{SingleScreenKeys::IsGameFinished};
  std::string ref_isOnBoarding{SingleScreenKeys::IsOnBoarding};
  std::string ref_PlayerName{SingleScreenKeys::PlayerName};

  // The timed deal (its operations come with the deal panel).
  int randomIP = 0;
  float randomTimer = 0;
  std::vector<int> shopIPRVArray;
  std::vector<float> timerGivenArray;
  bool isShopRVOpen = false;
  Ref<RichText> shopRVIPText;
  Ref<RichText> shopRVKeysText;
  Ref<RichText> shopRVTimerText;
  // The timed deal; the ShopRV on this object runs it and its countdown.
  void ShuffleIP();
  void OpenShopRV();
  void CloseShopRV();
  void AcceptDeal();

  Ref<InputField> usernameField;
  Ref<RichText> LanguageBtnText;
  // Shown on the game panel in place of the letters once the last level is passed.
  Ref<ScreenObject> FinishedNotice;
  // Shown when a cover is pressed with too few keys: the ways on (a free key, the timed deal, and
  // that any answer can still be typed).
  Ref<ScreenObject> NoKeysWindow;

  // Start-up and levels.
  void InitPlayer();
  void LoadGame();
  void LoadLevel(int levelIndex, bool resetSkills);
  void GetUnlockedSkill();
  void ResetUnlockedSkill();
  void ChangeKeys(int amount);
  void ChangeIP(int amount);
  // ChangeKeys / ChangeIP by the negative of a price (the most negative price too).
  void SpendKeys(int price);
  void SpendIP(int price);
  void RefreshPoints();

  // The game panel's controls.
  void RemoveButton();
  void DoneButton();
  void Skip();
  void HideSkip();
  void BackButton();
  void PlayWinAnimation();
  void PlayLoseAnimation();
  Routine loadPlayScene(float waitTime);

  // Covers bought with keys.
  void HideSkill(ScreenObject& skillObject);

  // Letter hints bought with keys; each one bought lowers the reward like a cover.
  int RemoveLettersPrice = 1;
  int RevealLetterPrice = 1;
  Ref<RichText> RemoveLettersPriceText;
  Ref<RichText> RevealLetterPriceText;
  // Takes the filler letters off the tiles, so only the name's own letters are left.
  void RemoveLetters();
  // Places the name's next letter in the answer and locks it there: Clear keeps it.
  void RevealLetter();
  // The letters the hints have placed in the answer.
  const std::string& lockedLetters() const { return lockedLetters_; }

  // Onboarding and language.
  void OnBoardingLogin();
  void SelectItem(int icon);
  void checkLang();

  // Whether the current level's question line could be read and is shown.
  bool levelShown() const { return run_.shown(); }
  // Whether the current level's picture is on screen (it may be missing or undecodable).
  bool pictureShown() const { return pictureShown_; }
  // Whether a right answer's level change is under way.
  bool levelChangePending() const { return levelChangePending_; }

 protected:
  void onCreate() override;
  void lateUpdate() override;

 private:
  Routine MoveToNextLevel(float waitTime);
  void CheckGameFinished();
  void DisableSkip();

  void showLevelNumber();
  void showPlayerName();
  // A name of its own, or else the one given at registration in the scene-based game.
  std::string playerName() const;
  bool knownPlayer() const;
  void showWrongAnswer();
  // Every change of the two balances: added wide, stored saturated, shown.
  void addKeys(long long amount);
  void addIP(long long amount);
  void showBalance(const Ref<RichText>& menuLabel, const Ref<RichText>& gameLabel, int value);
  void collectTiles();
  void shuffleTiles();
  void drawFreeCover();
  void putLettersOnTiles();
  void clearLevel();
  void showCovers(bool shown);
  void payRightAnswer();
  void storeNextLevel();
  void passUnshownLastLevel();
  void removeCover(ScreenObject& cover);
  void restoreCover(ScreenObject& cover);
  ScreenObject* lockOf(const ScreenObject& cover) const;
  void placeUnlockEffect(const ScreenObject& cover);
  void showMessage(const std::string& text);
  void showTerm(const std::string& term);
  Button* skipControl() const;
  ScreenObject* coverNamed(std::string_view name) const;
  int imageIdForReports() const;
  // The hints of the level on screen, from the store.
  void showHints();
  void resetHints();
  int hintsOnLevel() const;
  // Charges `price` keys for a hint and counts it; false (the locked sound) when keys are short.
  bool buyHint(int price, const char* what);

  // The level order, the question on screen and the next level's picture.
  QuizRun run_{SingleScreenKeys::Order(), SingleScreenKeys::AnswersFile};

  bool pictureShown_ = false;
  bool levelChangePending_ = false;
  RoutineId levelChange_ = 0;
  std::string lockedLetters_;
};

}  // namespace unveil::game
