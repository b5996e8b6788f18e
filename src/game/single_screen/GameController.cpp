#include "game/single_screen/GameController.hpp"

#include <algorithm>
#include <utility>

#include "game/audio/SoundBase.hpp"
#include "game/data/Balances.hpp"
#include "game/data/DataReader.hpp"
#include "game/data/EventsManager.hpp"
#include "game/data/HintKeys.hpp"
#include "game/data/PlayerStats.hpp"
#include "game/feedback/ChampionReveal.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "game/feedback/WrongAnswerShake.hpp"
#include "game/single_screen/ButtonScript.hpp"
#include "game/single_screen/ShopRV.hpp"
#include "game/ui/ShopManager.hpp"
#include "game/ui/Shown.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/Random.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Culture.hpp"
#include "platform/text/Languages.hpp"
#include "platform/text/Localization.hpp"
#include "platform/text/Utf8.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game {

namespace {

// The code points of `text`, each as its own UTF-8 string.
std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    const size_t next = utf8::nextBoundary(text, at);
    out.emplace_back(text.substr(at, next - at));
    at = next;
  }
  return out;
}

}  // namespace

void GameController::onCreate() {
  engine().clock().targetFrameRate = kTargetFrameRate;
  InitPlayer();
}

// --- Start-up ------------------------------------------------------------------------------

void GameController::InitPlayer() {
  PlayerStore& store = engine().store();
  if (RemoveAll) store.deleteAll();
  if (knownPlayer()) {
    showPlayerName();
    playerIP = store.getInt(ref_playerIP, FirstLoginIP);
    playerKeys = store.getInt(ref_playerKeys, FirstLoginKeys);
    ChangeKeys(0);
    ChangeIP(0);
    setShown(ShopCanvas, true);
    setShown(OnBoardingCanvas, false);
    setShown(MenuCanvas, true);
  } else {
    setShown(OnBoardingCanvas, true);
    // The shop builds itself when its panel first shows and hides the panel at once; shown now
    // for a new player too, the shop is built before the player can first open it.
    setShown(ShopCanvas, true);
  }
  collectTiles();
  shuffleTiles();
}

void GameController::collectTiles() {
  TypeButtons.clear();
  if (!ControlsHolder) return;
  for (ScreenObject* child : ControlsHolder->children()) {
    if (auto* tile = child->get<ButtonScript>()) {
      TypeButtons.emplace_back(tile);
    } else {
      engine().log().warning("GameController: " + child->path() + " is under ControlsHolder but is no letter tile");
    }
  }
}

// Each tile draws a fresh random 128-bit id and the tiles are sorted by it.
void GameController::shuffleTiles() {
  std::vector<std::pair<std::string, Ref<ButtonScript>>> keyed;
  keyed.reserve(TypeButtons.size());
  for (const auto& tile : TypeButtons) keyed.emplace_back(engine().random().newId(), tile);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) TypeButtons[i] = keyed[i].second;
}

// --- Opening the game and loading levels ---------------------------------------------------

void GameController::LoadGame() {
  ShopManager::Dismiss(engine().world());
  // The progress of a right answer is already stored: opening the game during the level change
  // shows the next level at once instead of moving on a second time when the change ends.
  if (levelChangePending_) {
    stopRoutine(levelChange_);
    levelChangePending_ = false;
  }
  CurrentLevel = engine().store().getInt(ref_currentLevel, 1);
  // The levels before the current one were solved; their slots keep what was asked there.
  run_.openOrder(engine(), NumberOfTiles, CurrentLevel - 1);
  showLevelNumber();
  if (CurrentLevel > NumberOfTiles) {
    // Past the last level there is no slot to read: the finished game stays finished instead
    // of replaying question 0 as an extra level.
    engine().log().info("Game Is Done");
    isGameFinished = true;
    clearLevel();
    return;
  }
  ChampionIndex = run_.questionAt(engine(), CurrentLevel);
  LoadLevel(ChampionIndex, false);
}

void GameController::LoadLevel(int levelIndex, bool resetSkills) {
  PlayerStore& store = engine().store();
  // A level whose free cover is not drawn yet is new, so it starts with every cover on, whatever
  // an earlier level left in the store (a game finished before new questions arrived did).
  const bool newLevel = store.getInt(ref_isFirstUnlock, 0) == 0;
  if (resetSkills || newLevel) {
    ResetUnlockedSkill();
    resetHints();
  }
  if (newLevel) drawFreeCover();
  GetUnlockedSkill();

  const DataReader::Question question = run_.load(engine(), levelIndex);
  CurrentAnswer = question.fields;
  if (!question.valid) {
    // DataReader has logged which line is bad; the level is not shown, but its start is still
    // reported, with 0 for the image id it lacks. Skip stays the way past it, even on the last
    // levels where skipping is otherwise over, or the game could never be finished.
    clearLevel();
    if (Button* skip = skipControl()) skip->setInteractable(true);
    EventsManager::LogLevelStartEvent(engine(), question.imageId, store.getInt(ref_playerKeys, 0),
                                      store.getInt(ref_playerIP, 0), question.englishName());
    return;
  }
  setShown(FinishedNotice, false);
  // The resource loader has logged why a picture cannot be shown (missing, undecodable, too large).
  pictureShown_ = false;
  if (CurrentLevelImage) {
    const bool found =
        CurrentLevelImage->setPicturePath(std::string(DataReader::kSkillsPicturePrefix) + question.field(0));
    CurrentLevelImage->setEnabled(found);
    pictureShown_ = found;
  }
  putLettersOnTiles();
  showHints();
  showCovers(true);
  run_.readAhead(engine(), CurrentLevel + 1, NumberOfTiles);
  EventsManager::LogLevelStartEvent(engine(), question.imageId, store.getInt(ref_playerKeys, 0),
                                    store.getInt(ref_playerIP, 0), question.englishName());
}

void GameController::drawFreeCover() {
  PlayerStore& store = engine().store();
  const int c = engine().random().range(0, static_cast<int>(Skills.size()));
  store.setInt(ref_isFirstUnlock, 1);
  store.setInt(ref_skill + std::to_string(c), 1);
  TotalUnlockedSkills = Balances::saturatingAdd(TotalUnlockedSkills, 1);
  store.setInt(ref_totalUnlockedSkills, TotalUnlockedSkills);
}

// The name's letters go, in order, on the first tiles of the random tile order; the filler
// alphabet fills the rest.
void GameController::putLettersOnTiles() {
  const std::vector<std::string> name = characters(run_.current().englishName());
  for (size_t t = 0; t < TypeButtons.size(); ++t) {
    ButtonScript* tile = TypeButtons[t].get();
    if (!tile) continue;
    tile->object().setActive(true);
    if (t < name.size()) {
      tile->Letter = name[t];
    } else {
      // More tiles than name and fillers together would read past the alphabet: start it again.
      tile->Letter = std::string(1, kFillerLetters[(t - name.size()) % kFillerLetters.size()]);
    }
    tile->Fill();
  }
}

// No question to show: no picture, blank tiles, and no name that an answer could match.
void GameController::clearLevel() {
  run_.clear();
  lockedLetters_.clear();
  pictureShown_ = false;
  if (CurrentLevelImage) {
    CurrentLevelImage->setPicturePath("");
    CurrentLevelImage->setEnabled(false);
  }
  for (const auto& tile : TypeButtons) {
    if (!tile) continue;
    tile->Letter.clear();
    tile->Fill();
  }
  setShown(FinishedNotice, isGameFinished);
  showCovers(false);
}

// Covers over no picture would only sell nothing: they are hidden while no level is shown.
void GameController::showCovers(bool shown) {
  ScreenObject* covers = !Skills.empty() && Skills.front() ? Skills.front()->parent() : nullptr;
  if (covers) covers->setActive(shown);
}

void GameController::GetUnlockedSkill() {
  PlayerStore& store = engine().store();
  TotalUnlockedSkills = store.getInt(ref_totalUnlockedSkills, 0);
  for (size_t i = 0; i < Skills.size(); ++i) {
    ScreenObject* cover = Skills[i].get();
    if (!cover) continue;
    if (store.getInt(ref_skill + std::to_string(i), 0) == 1)
      removeCover(*cover);
    else
      restoreCover(*cover);
  }
}

void GameController::ResetUnlockedSkill() {
  PlayerStore& store = engine().store();
  for (size_t i = 0; i < Skills.size(); ++i) store.setInt(ref_skill + std::to_string(i), 0);
  TotalUnlockedSkills = 0;
  store.setInt(ref_totalUnlockedSkills, TotalUnlockedSkills);
}

void GameController::removeCover(ScreenObject& cover) {
  if (auto* group = cover.get<CanvasGroup>()) {
    group->setAlpha(0);
    group->setInteractable(false);
  }
  if (ScreenObject* mark = lockOf(cover)) mark->setActive(false);
}

// A restored cover shows its lock mark again, so every new level starts with four locked covers.
void GameController::restoreCover(ScreenObject& cover) {
  if (auto* group = cover.get<CanvasGroup>()) {
    group->setAlpha(1);
    group->setInteractable(true);
  }
  if (ScreenObject* mark = lockOf(cover)) mark->setActive(true);
}

ScreenObject* GameController::lockOf(const ScreenObject& cover) const {
  for (size_t i = 0; i < Skills.size() && i < SkillLocks.size(); ++i) {
    if (Skills[i].get() == &cover) return SkillLocks[i].get();
  }
  return nullptr;
}

// --- Balances ------------------------------------------------------------------------------

void GameController::addKeys(long long amount) {
  playerKeys = Balances::add(engine().store(), ref_playerKeys, amount, FirstLoginKeys);
  showBalance(MenuKeysText, GameKeysText, playerKeys);
}

void GameController::addIP(long long amount) {
  playerIP = Balances::add(engine().store(), ref_playerIP, amount, FirstLoginIP);
  showBalance(MenuIPText, GameIPText, playerIP);
}

void GameController::ChangeKeys(int amount) { addKeys(amount); }
void GameController::ChangeIP(int amount) { addIP(amount); }
void GameController::SpendKeys(int price) {
  addKeys(-static_cast<long long>(price));
  PlayerStats::keysUsed(engine().store(), price);
}
void GameController::SpendIP(int price) {
  addIP(-static_cast<long long>(price));
  PlayerStats::ipSpent(engine().store(), price);
}

void GameController::RefreshPoints() {
  showBalance(MenuKeysText, GameKeysText, playerKeys);
  showBalance(MenuIPText, GameIPText, playerIP);
}

void GameController::showBalance(const Ref<RichText>& menuLabel, const Ref<RichText>& gameLabel, int value) {
  const std::string text = std::to_string(value);
  if (menuLabel) menuLabel->setText(text);
  if (gameLabel) gameLabel->setText(text);
}

void GameController::showLevelNumber() {
  if (currentLevelText)
    currentLevelText->setText(
        RichText::escape(engine().localization().term(kLevelTerm, {std::to_string(CurrentLevel)})));
}

// Onboarding done here, or a name given at registration in the scene-based game: that player is
// not asked again, whatever the length of the name the registration took.
bool GameController::knownPlayer() const {
  const PlayerStore& store = engine().store();
  return store.hasKey(ref_isOnBoarding) || store.hasKey(SingleScreenKeys::RegisteredName);
}

std::string GameController::playerName() const {
  const PlayerStore& store = engine().store();
  if (store.hasKey(ref_PlayerName)) return store.getString(ref_PlayerName, "");
  return store.getString(SingleScreenKeys::RegisteredName, "");
}

// The name is the player's own text: shown escaped, so markup in it stays visible as typed.
void GameController::showPlayerName() {
  const std::string shown = RichText::escape(playerName());
  if (PlayerNameText) PlayerNameText->setText(shown);
  if (GamePlayerNameText) GamePlayerNameText->setText(shown);
}

// --- Answer judging ------------------------------------------------------------------------

void GameController::RemoveButton() {
  if (PlayerAnswerText) PlayerAnswerText->setText(lockedLetters_);
}

void GameController::DoneButton() {
  if (SoundBase* sound = SoundBase::instance(engine().world()).get()) sound->PlayTypingSound();
  const std::string typed = PlayerAnswerText ? PlayerAnswerText->text() : std::string();
  // During the level change the solved level is still on screen, but it is paid already.
  const AnswerCheck::Verdict verdict =
      !run_.shown() || levelChangePending_ ? AnswerCheck::Verdict::Wrong : run_.judge(engine(), typed);
  if (verdict == AnswerCheck::Verdict::Almost) {
    // A typo is not judged: nothing is paid or counted, the player checks the spelling.
    engine().log().info("Almost");
    showTerm(kAlmostTerm);
    return;
  }
  if (verdict != AnswerCheck::Verdict::Right) {
    engine().log().info("Wrong");
    // Only an answer to the level on screen was wrong; nothing is judged during a level change.
    if (run_.shown() && !levelChangePending_) {
      PlayerStats::wrongAnswer(engine().store());
      showWrongAnswer();
    }
    return;
  }
  PlayerStore& store = engine().store();
  PlayerStats::rightAnswer(store, run_.current().imageId);
  PlayerStats::solvedWithCovers(store, TotalUnlockedSkills);
  EventsManager::LogLevelFinishEvent(engine(), std::to_string(CurrentLevel));
  EventsManager::LogLevelWinEvent(engine(), imageIdForReports(), store.getInt(ref_playerKeys, 0),
                                  store.getInt(ref_playerIP, 0), CurrentAnswer.size() > 1 ? CurrentAnswer[1] : "");
  PlayWinAnimation();
  if (championReveal) championReveal->Reveal(CurrentAnswer, ChampionReveal::kRightTerm);
  payRightAnswer();
  storeNextLevel();
  lockedLetters_.clear();
  RemoveButton();
  if (SoundBase* sound = SoundBase::instance(engine().world()).get()) sound->PlayWinSound();
  levelChange_ = startRoutine(MoveToNextLevel(kNextLevelDelay));
}

// The field shakes and flashes where the answer was typed, which stays in it.
void GameController::showWrongAnswer() {
  if (answerShake) answerShake->Play();
  if (SoundBase* sound = SoundBase::instance(engine().world()).get()) sound->PlayLoseSound();
}

// The progress lands in the same frame as the payment, so a game closed during the two seconds
// before the next level neither replays the solved level nor pays it again. The screen follows
// when the level change runs.
void GameController::storeNextLevel() {
  PlayerStore& store = engine().store();
  const int next = CurrentLevel + 1;
  store.setInt(ref_currentLevel, next);
  store.setInt(ref_isFirstUnlock, 0);
  for (size_t i = 0; i < Skills.size(); ++i) store.setInt(ref_skill + std::to_string(i), 0);
  store.setInt(ref_totalUnlockedSkills, 0);
  resetHints();
  if (next > NumberOfTiles) store.setInt(ref_isGameFinished, 1);
}

void GameController::payRightAnswer() {
  // The count of open covers comes from the store, so it may be anything: the reward is worked
  // out wide. Each hint lowers it like one more cover, down to nothing.
  const long long open = TotalUnlockedSkills;
  const long long covers = open + std::min<long long>(hintsOnLevel(), std::max<long long>(0, 4 - open));
  if (isIPBooster && BoosterCounter > 0) {
    addIP(8 - 2 * covers);
    setShown(BoosterIcon, true);
    --BoosterCounter;
  } else {
    addIP(4 - covers);
    setShown(BoosterIcon, false);
  }
}

Routine GameController::MoveToNextLevel(float waitTime) {
  levelChangePending_ = true;
  co_await wait(waitTime);
  PlayerStore& store = engine().store();
  ++CurrentLevel;
  ChampionIndex = run_.questionAt(engine(), CurrentLevel);
  store.setInt(ref_currentLevel, CurrentLevel);
  store.setInt(ref_isFirstUnlock, 0);
  CheckGameFinished();
  showLevelNumber();
  levelChangePending_ = false;
  co_await wait(kButtonsBackDelay);
  Button* skip = skipControl();
  const bool skipStaysOff = CurrentLevel >= NumberOfTiles - 1;
  for (const auto& button : GameButtons) {
    if (!button || (button.get() == skip && skipStaysOff)) continue;
    button->setInteractable(true);
  }
}

void GameController::CheckGameFinished() {
  if (CurrentLevel > NumberOfTiles) {
    isGameFinished = true;
    engine().store().setInt(ref_isGameFinished, 1);
    clearLevel();
  } else {
    LoadLevel(ChampionIndex, true);
  }
  if (NumberOfTiles == CurrentLevel + 1 && run_.shown()) DisableSkip();
}

// --- Skip and the other game controls ------------------------------------------------------

void GameController::Skip() {
  const int level = CurrentLevel;
  if (levelChangePending_) {
    engine().log().info("Skip: level " + std::to_string(level) + " is solved; the next level is on its way");
    return;
  }
  if (run_.passesUnshownLast(level, NumberOfTiles)) {
    passUnshownLastLevel();
    return;
  }
  if (level < 1 || level >= NumberOfTiles) {
    // The last level (or a finished game) has no later slot to trade places with.
    engine().log().info("Skip: level " + std::to_string(level) + " has no later level to swap with");
    return;
  }
  // A restart shows the question the skip brought, and the skipped one waits further on.
  const std::vector<std::string> skipped = run_.shown() ? CurrentAnswer : std::vector<std::string>();
  const int b = run_.swapWithLater(engine(), level, NumberOfTiles);
  engine().store().setInt(ref_isFirstUnlock, 0);
  ChampionIndex = b;
  LoadLevel(b, true);
  showTerm("SKIP_MSG_TEXT");
  if (championReveal) championReveal->Reveal(skipped, ChampionReveal::kSkippedTerm);
}

// The last level's line cannot be shown and there is no later slot to trade it with: the level
// counts as passed, without pay, so the game can still be finished.
void GameController::passUnshownLastLevel() {
  engine().log().info("Skip: level " + std::to_string(CurrentLevel) + " cannot be shown and is passed");
  storeNextLevel();
  ++CurrentLevel;
  ChampionIndex = run_.questionAt(engine(), CurrentLevel);
  CheckGameFinished();
  showLevelNumber();
  showTerm("SKIP_MSG_TEXT");
}

void GameController::HideSkip() {
  if (Button* skip = skipControl()) {
    ScreenObject& control = skip->object();
    if (auto* group = control.get<CanvasGroup>())
      group->setAlpha(0);
    else if (auto* image = control.get<Image>())
      image->setAlpha(0);
  }
  SkipEnabled = false;
}

void GameController::DisableSkip() {
  if (Button* skip = skipControl()) skip->setInteractable(false);
}

// A message is about the panel it came from: it does not follow the player to the next one.
void GameController::BackButton() {
  ShopManager::Dismiss(engine().world());
  setShown(GameCanvas, false);
  setShown(MenuCanvas, true);
}

void GameController::PlayWinAnimation() {
  if (WinWindow) WinWindow->PlayAnimation_New(1);
}

void GameController::PlayLoseAnimation() {
  if (WinWindow) WinWindow->PlayWAnswerAnimation_new();
}

Routine GameController::loadPlayScene(float waitTime) {
  co_await wait(waitTime);
  if (!engine().world().loadScene("GameScene"))
    engine().log().warning("GameController: there is no scene GameScene to load");
}

Button* GameController::skipControl() const { return SkipButton.get(); }

int GameController::imageIdForReports() const { return DataReader::ImageIdOrZero(CurrentAnswer); }

// --- Covers bought with keys ---------------------------------------------------------------

void GameController::HideSkill(ScreenObject& skillObject) {
  PlayerStore& store = engine().store();
  const int number = skillObject.siblingIndex();
  const std::string skillKey = ref_skill + std::to_string(number);
  if (!run_.shown() || levelChangePending_ || store.getInt(skillKey, 0) == 1) {
    // Nothing to reveal: no level is shown, it is solved already, or this cover is already off.
    engine().log().info("Skill: " + skillKey + " not sold, nothing to reveal");
    return;
  }
  if (!pictureShown_) {
    // Keys for a hint nobody can see: the cover stays, and says why it is not sold.
    engine().log().info("Skill: " + skillKey + " not sold, the level's picture cannot be shown");
    if (ShopManager* messages = ShopManager::instance(engine().world()).get())
      messages->ShowTransiantNotification(kNoPictureTerm, kMessageSeconds);
    return;
  }
  playerKeys = store.getInt(ref_playerKeys, 0);
  if (playerKeys < SkillUnlockPrice) {
    if (SoundBase* sound = SoundBase::instance(engine().world()).get()) sound->PlaybuttonLocked();
    setShown(NoKeysWindow, true);
    return;
  }
  removeCover(skillObject);
  SpendKeys(SkillUnlockPrice);
  store.setInt(skillKey, 1);
  engine().log().info("Skill: " + skillKey);
  EventsManager::LogSkillUnlockEvent(engine(), imageIdForReports(), store.getInt(ref_playerKeys, 0),
                                     store.getInt(ref_playerIP, 0), CurrentAnswer.size() > 1 ? CurrentAnswer[1] : "",
                                     skillObject.name());
  if (SoundBase* sound = SoundBase::instance(engine().world()).get()) sound->PlayUnlockSound();
  TotalUnlockedSkills = Balances::saturatingAdd(TotalUnlockedSkills, 1);
  store.setInt(ref_totalUnlockedSkills, TotalUnlockedSkills);
  placeUnlockEffect(skillObject);
}

// --- Letter hints bought with keys ----------------------------------------------------------

int GameController::hintsOnLevel() const {
  const PlayerStore& store = engine().store();
  return std::max(0, store.getInt(HintKeys::LettersRemoved, 0)) +
         std::max(0, store.getInt(HintKeys::LettersRevealed, 0));
}

void GameController::resetHints() {
  PlayerStore& store = engine().store();
  store.setInt(HintKeys::LettersRemoved, 0);
  store.setInt(HintKeys::LettersRevealed, 0);
  lockedLetters_.clear();
}

bool GameController::buyHint(int price, const char* what) {
  PlayerStore& store = engine().store();
  playerKeys = store.getInt(ref_playerKeys, 0);
  if (playerKeys < price) {
    if (SoundBase* sound = SoundBase::instance(engine().world()).get()) sound->PlaybuttonLocked();
    return false;
  }
  SpendKeys(price);
  PlayerStats::hintUsed(store);
  engine().log().info(std::string("Hint: ") + what);
  if (SoundBase* sound = SoundBase::instance(engine().world()).get()) sound->PlayUnlockSound();
  return true;
}

void GameController::RemoveLetters() {
  if (!run_.shown() || levelChangePending_) return;
  if (engine().store().getInt(HintKeys::LettersRemoved, 0) == 1) {
    showTerm(kHintUsedUpTerm);
    return;
  }
  if (!buyHint(RemoveLettersPrice, "RemoveLetters")) return;
  engine().store().setInt(HintKeys::LettersRemoved, 1);
  showHints();
}

void GameController::RevealLetter() {
  if (!run_.shown() || levelChangePending_) return;
  PlayerStore& store = engine().store();
  const size_t shown = static_cast<size_t>(std::max(0, store.getInt(HintKeys::LettersRevealed, 0)));
  // The last letter is the player's to place: revealing it would answer for them.
  if (shown + 1 >= characters(run_.current().englishName()).size()) {
    showTerm(kHintUsedUpTerm);
    return;
  }
  if (!buyHint(RevealLetterPrice, "RevealLetter")) return;
  store.setInt(HintKeys::LettersRevealed, static_cast<int>(shown + 1));
  showHints();
}

// The tiles a removal left and the letters placed, as the store holds them for this level.
void GameController::showHints() {
  PlayerStore& store = engine().store();
  const std::vector<std::string> name = characters(run_.current().englishName());
  if (store.getInt(HintKeys::LettersRemoved, 0) == 1) {
    for (size_t t = name.size(); t < TypeButtons.size(); ++t) {
      if (ButtonScript* tile = TypeButtons[t].get()) tile->object().setActive(false);
    }
  }
  const size_t count =
      std::min(name.size(), static_cast<size_t>(std::max(0, store.getInt(HintKeys::LettersRevealed, 0))));
  std::string placed;
  for (size_t i = 0; i < count; ++i) placed += name[i];
  lockedLetters_ = placed;
  if (PlayerAnswerText && count > 0) PlayerAnswerText->setText(placed);
  if (RemoveLettersPriceText) RemoveLettersPriceText->setText(std::to_string(RemoveLettersPrice));
  if (RevealLetterPriceText) RevealLetterPriceText->setText(std::to_string(RevealLetterPrice));
}

// The placed letters stay at the start of the answer whatever is typed or erased.
void GameController::lateUpdate() {
  if (lockedLetters_.empty() || !PlayerAnswerText) return;
  const std::string& typed = PlayerAnswerText->text();
  if (!typed.starts_with(lockedLetters_)) PlayerAnswerText->setText(lockedLetters_);
}

// The copy goes where the template lives (a layer above the covers), at the cover's place.
void GameController::placeUnlockEffect(const ScreenObject& cover) {
  if (!unlockEffect) return;
  ScreenObject& copy = unlockEffect->clone(unlockEffect->parent());
  copy.transform().rotation = 0;
  copy.setWorldPosition(cover.worldPosition());
  copy.setActive(true);
}

ScreenObject* GameController::coverNamed(std::string_view name) const {
  for (const auto& cover : Skills) {
    if (cover && cover->name() == name) return cover.get();
  }
  return nullptr;
}

// --- Onboarding and language ---------------------------------------------------------------

void GameController::OnBoardingLogin() {
  const std::string name = usernameField ? usernameField->text() : std::string();
  // Blanks count, as typed; a name with nothing visible in it is no name however long.
  if (!Culture::hasVisibleCharacter(name) || Culture::characterCount(name) < kMinNameCharacters) {
    showMessage(engine().localization().term(kNameTooShortTerm));
    return;
  }
  PlayerStore& store = engine().store();
  store.setString(ref_PlayerName, name);
  setShown(OnBoardingLoginWindow, false);
  setShown(OnBoardingCanvas, false);
  store.setInt(ref_isOnBoarding, 1);
  setShown(MenuCanvas, true);
  ChangeKeys(0);
  ChangeIP(0);
  showPlayerName();
}

void GameController::SelectItem(int icon) {
  PlayerStore& store = engine().store();
  setShown(OnBoardingCanvas, false);
  store.setInt(SingleScreenKeys::Icon, icon);
  store.setInt(ref_isOnBoarding, 1);
  setShown(MenuCanvas, true);
  ChangeKeys(0);
  ChangeIP(0);
  showPlayerName();
}

void GameController::checkLang() {
  const std::string& current = engine().localization().currentLanguage();
  if (current.empty()) return;
  if (const LanguageInfo* language = languageNamed(current); language && LanguageBtnText)
    LanguageBtnText->setText(std::string(language->code));
}

void GameController::showMessage(const std::string& text) {
  if (ShopManager* shop = ShopManager::instance(engine().world()).get())
    shop->ShowTransiantNotification_Text(text, kMessageSeconds);
}

void GameController::showTerm(const std::string& term) {
  if (ShopManager* shop = ShopManager::instance(engine().world()).get())
    shop->ShowTransiantNotification(term, kMessageSeconds);
}

// --- Operations by name --------------------------------------------------------------------

// --- The timed deal ---------------------------------------------------------------------

void GameController::ShuffleIP() {
  if (ShopRV* deal = object().get<ShopRV>()) deal->ShuffleIP();
}
void GameController::OpenShopRV() {
  if (ShopRV* deal = object().get<ShopRV>()) deal->OpenShopRV();
}
void GameController::CloseShopRV() {
  if (ShopRV* deal = object().get<ShopRV>()) deal->CloseShopRV();
}
void GameController::AcceptDeal() {
  if (ShopRV* deal = object().get<ShopRV>()) deal->AcceptDeal();
}

void GameController::declare(Declaration<GameController>& d) {
  d.field(UNVEIL_MEMBER(FirstLoginIP)).range(0, 1000000000);
  d.field(UNVEIL_MEMBER(FirstLoginKeys)).range(0, 1000000000);
  d.field(UNVEIL_MEMBER(NumberOfTiles)).range(0, 100000);
  d.field(UNVEIL_MEMBER(SkillUnlockPrice)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(RemoveAll));
  d.field(UNVEIL_MEMBER(isIPBooster));
  d.field(UNVEIL_MEMBER(shopIPRVArray)).range(0, 1000000000);
  d.field(UNVEIL_MEMBER(timerGivenArray)).range(0, 1000000);

  d.ref(UNVEIL_MEMBER(MenuCanvas));
  d.ref(UNVEIL_MEMBER(ShopCanvas));
  d.ref(UNVEIL_MEMBER(GameCanvas));
  d.ref(UNVEIL_MEMBER(OnBoardingCanvas));
  d.ref(UNVEIL_MEMBER(OnBoardingLoginWindow));
  d.ref(UNVEIL_MEMBER(RVShopCanvas));
  d.ref(UNVEIL_MEMBER(MenuIPText));
  d.ref(UNVEIL_MEMBER(MenuKeysText));
  d.ref(UNVEIL_MEMBER(GameKeysText));
  d.ref(UNVEIL_MEMBER(GameIPText));
  d.ref(UNVEIL_MEMBER(PlayerNameText));
  d.ref(UNVEIL_MEMBER(GamePlayerNameText));
  d.ref(UNVEIL_MEMBER(currentLevelText));
  d.ref(UNVEIL_MEMBER(playerIcon));
  d.ref(UNVEIL_MEMBER(ControlsHolder));
  d.ref(UNVEIL_MEMBER(unlockEffect));
  d.ref(UNVEIL_MEMBER(BoosterIcon));
  d.ref(UNVEIL_MEMBER(PlayerAnswerText));
  d.ref(UNVEIL_MEMBER(CurrentLevelImage));
  d.ref(UNVEIL_MEMBER(WinWindow));
  d.ref(UNVEIL_MEMBER(championReveal));
  d.ref(UNVEIL_MEMBER(answerShake));
  d.ref(UNVEIL_MEMBER(GameButtons));
  d.ref(UNVEIL_MEMBER(SkipButton));
  d.ref(UNVEIL_MEMBER(Skills));
  d.ref(UNVEIL_MEMBER(SkillLocks));
  d.ref(UNVEIL_MEMBER(shopRVIPText));
  d.ref(UNVEIL_MEMBER(shopRVKeysText));
  d.ref(UNVEIL_MEMBER(shopRVTimerText));
  d.ref(UNVEIL_MEMBER(usernameField));
  d.ref(UNVEIL_MEMBER(LanguageBtnText));
  d.ref(UNVEIL_MEMBER(FinishedNotice));
  d.ref(UNVEIL_MEMBER(NoKeysWindow));

  d.op("HideSkill", [](GameController& self, ScreenObject* cover) -> std::string {
    if (!cover || std::find(self.Skills.begin(), self.Skills.end(), cover) == self.Skills.end()) {
      return "HideSkill takes one of the covers";
    }
    self.HideSkill(*cover);
    return {};
  });
  d.field(UNVEIL_MEMBER(RemoveLettersPrice)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(RevealLetterPrice)).range(0, 1000000);
  d.ref(UNVEIL_MEMBER(RemoveLettersPriceText));
  d.ref(UNVEIL_MEMBER(RevealLetterPriceText));
  d.op(UNVEIL_MEMBER(RemoveLetters));
  d.op(UNVEIL_MEMBER(RevealLetter));
  d.op(UNVEIL_MEMBER(InitPlayer));
  d.op(UNVEIL_MEMBER(LoadGame));
  d.op(UNVEIL_MEMBER(LoadLevel));
  d.op(UNVEIL_MEMBER(GetUnlockedSkill));
  d.op(UNVEIL_MEMBER(ResetUnlockedSkill));
  d.op(UNVEIL_MEMBER(ChangeKeys));
  d.op(UNVEIL_MEMBER(ChangeIP));
  d.op(UNVEIL_MEMBER(RefreshPoints));
  d.op(UNVEIL_MEMBER(RemoveButton));
  d.op(UNVEIL_MEMBER(DoneButton));
  d.op(UNVEIL_MEMBER(Skip));
  d.op(UNVEIL_MEMBER(HideSkip));
  d.op(UNVEIL_MEMBER(BackButton));
  d.op(UNVEIL_MEMBER(PlayWinAnimation));
  d.op(UNVEIL_MEMBER(PlayLoseAnimation));
  d.op(UNVEIL_MEMBER(loadPlayScene));
  d.op(UNVEIL_MEMBER(OnBoardingLogin));
  d.op(UNVEIL_MEMBER(SelectItem));
  d.op(UNVEIL_MEMBER(checkLang));
  d.op(UNVEIL_MEMBER(ShuffleIP));
  d.op(UNVEIL_MEMBER(OpenShopRV));
  d.op(UNVEIL_MEMBER(CloseShopRV));
  d.op(UNVEIL_MEMBER(AcceptDeal));
}

UNVEIL_REGISTER_COMPONENT(GameController)

}  // namespace unveil::game
