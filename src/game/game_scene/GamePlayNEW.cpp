#include "game/game_scene/GamePlayNEW.hpp"

#include <algorithm>

#include "game/audio/AudioManager.hpp"
#include "game/data/Balances.hpp"
#include "game/data/DataReader.hpp"
#include "game/data/EventsManager.hpp"
#include "game/data/HintKeys.hpp"
#include "game/data/PPrefsConstants.hpp"
#include "game/data/PlayerStats.hpp"
#include "game/feedback/ChampionReveal.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "game/feedback/KillSeriesManager.hpp"
#include "game/game_scene/UnlockerScriptnNEW.hpp"
#include "game/sdk/AnalyticsManager.hpp"
#include "game/ui/ShopManager.hpp"
#include "game/ui/Shown.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Culture.hpp"
#include "platform/text/Localization.hpp"
#include "platform/text/Utf8.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game {

namespace {

constexpr const char* kMainMenu = "MainMenu";

// What the kill series calls when a banner has faded out; nothing is to happen then.
const std::function<void()>& rightAnswerDone() {
  static const std::function<void()> done = [] {};
  return done;
}
const std::function<void()>& wrongAnswerDone() {
  static const std::function<void()> done = [] {};
  return done;
}

}  // namespace

// --- Scene start -----------------------------------------------------------------------------

void GamePlayNEW::onStart() {
  PlayerStore& store = engine().store();
  killSeriesManager = engine().world().findComponent<KillSeriesManager>(true);
  store.setInt(GameSceneKeys::BuildItems, store.getInt(GameSceneKeys::BuildItems, 0));
  UnlockScript = object().get<UnlockerScriptnNEW>();
  shared().ADCounter = store.getInt(GameSceneKeys::CurrentADCounter, 0);
  shared().MyFirstUp = store.getInt(GameSceneKeys::MyFirstUp, 0);
  // Builds the order on a first start, and otherwise keeps it in step with NumberOfTiles: the
  // levels solved keep their champions, and every level still to play gets a question of its own.
  run_.openOrder(engine(), NumberOfTiles, store.getInt(MyCurrentQ, 0));
  if (shared().MyFirstUp != 0) setShown(CurrentLevel, true);

  // A count below zero (a store edited by hand) reads as no level solved.
  shared().QCurrent = std::max(store.getInt(MyCurrentQ, 0), 0);
  shared().MyNext = run_.questionAt(engine(), shared().QCurrent + 1);
  ++shared().QCurrent;
  showLevelCounter();
  setShown(SolveBtn, false);
  if (shared().QCurrent > NumberOfTiles) {
    // Every level is solved: there is no slot left to load behind the finished window.
    enterFinishedState();
    clearLevel();
    DisableSkip();
  } else {
    loadLvlDetails(shared().MyNext, false);
  }
  showPlayerIcon();
  RefreshPoints();
  showBoosterState();
}

void GamePlayNEW::showPlayerIcon() {
  const int stored = engine().store().getInt(GameSceneKeys::Icon, 0);
  if (PlayerIcon) PlayerIcon->setPicturePath("Icons/" + std::to_string(stored > 1 ? stored : 1));
}

void GamePlayNEW::lateUpdate() {
  showLevelCounter();
  showBoosterState();
  // The revealed letters stay at the start of the answer whatever is typed or erased.
  if (!lockedLetters_.empty() && PlayerAnswerText && !PlayerAnswerText->text().starts_with(lockedLetters_))
    PlayerAnswerText->setText(lockedLetters_);
}

void GamePlayNEW::showLevelCounter() {
  RichText* label = CurrentLevel ? CurrentLevel->get<RichText>() : nullptr;
  if (label) label->setText(std::to_string(shared().QCurrent) + "/" + std::to_string(NumberOfTiles));
}

void GamePlayNEW::showBoosterState() {
  shared().isIPBoostON = engine().store().getInt(GameSceneKeys::BoosterUnits, 0) >= 1;
  setShown(IPBoosterIcon, shared().isIPBoostON);
}

// --- Levels ----------------------------------------------------------------------------------

void GamePlayNEW::clearCoverState() {
  PlayerStore& store = engine().store();
  store.setInt(GameSceneKeys::BuildItems, 0);
  for (std::string_view flag : GameSceneKeys::SkillFlags) store.setInt(flag, 0);
  for (std::string_view key : {GameSceneKeys::UnlockRandomSkill, GameSceneKeys::UnlockedSkills,
                               GameSceneKeys::PriceToUnlock, HintKeys::LengthShown, HintKeys::LettersShown}) {
    store.setInt(key, 0);
  }
  lockedLetters_.clear();
}

void GamePlayNEW::loadLvlDetails(int ChampIndex, bool resetUnlocks) {
  PlayerStore& store = engine().store();
  if (resetUnlocks) {
    clearCoverState();
    if (UnlockScript) UnlockScript->UpdateUnlockCost();
    // The free skill is Q, W or E, never R.
    const int free = engine().random().range(0, 3);
    if (UnlockScript) UnlockScript->RandomSkillNumber = free;
    store.setInt(GameSceneKeys::UnlockedSkill, free);
    store.setInt(GameSceneKeys::UnlockRandomSkill, 1);
  }
  if (UnlockScript) UnlockScript->LoadSkillsData();

  const DataReader::Question question = run_.load(engine(), ChampIndex);
  shared().MyQues = question.fields;
  if (!question.valid) {
    // DataReader has logged the bad line. Nothing of it is shown and no answer matches it; Skip
    // stays on so the player can move past it.
    clearLevel();
    EnableSkip();
    return;
  }
  if (UnlockScript) UnlockScript->ShowCovers(true);
  showHints();
  loadSkillImages(question.field(0), MyPictureImage.get(), AnswersLoadingImg);
  if (shared().QCurrent < NumberOfTiles)
    EnableSkip();
  else
    DisableSkip();
  decodeNextPicture();
}

// The next level's picture decodes on a worker while this level is played.
void GamePlayNEW::decodeNextPicture() { run_.readAhead(engine(), shared().QCurrent + 1, NumberOfTiles); }

// No question to show: no picture, no covers to sell over it, no name an answer could match.
void GamePlayNEW::clearLevel() {
  run_.clear();
  lockedLetters_.clear();
  if (AnswerShapeText) AnswerShapeText->setText("");
  pictureShown_ = false;
  if (MyPictureImage) {
    MyPictureImage->setPicturePath("");
    MyPictureImage->setEnabled(false);
  }
  if (UnlockScript) UnlockScript->ShowCovers(false);
}

void GamePlayNEW::loadSkillImages(const std::string& champId, Image* container, const std::shared_ptr<Picture>&) {
  pictureShown_ = false;
  if (!container) return;
  // The resource loader has logged why a picture cannot be shown (missing, damaged, too large).
  const bool found = container->setPicturePath(std::string(DataReader::kSkillsPicturePrefix) + champId);
  container->setEnabled(found);
  pictureShown_ = found;
}

bool GamePlayNEW::isChampSkillsSpriteAvailable(const std::string&) const { return true; }

void GamePlayNEW::RefreshPoints() {
  PlayerStore& store = engine().store();
  CurrentIP = store.getInt(GameSceneKeys::IP, 0);
  CurrentKeys = store.getInt(GameSceneKeys::Keys, 0);
  if (IPPointText) IPPointText->setText(std::to_string(CurrentIP));
  if (KeysText) KeysText->setText(std::to_string(CurrentKeys));
}

void GamePlayNEW::EnableSkip() {
  if (SkipButton) SkipButton->setInteractable(true);
}

void GamePlayNEW::DisableSkip() {
  if (SkipButton) SkipButton->setInteractable(false);
}

void GamePlayNEW::enterFinishedState() {
  GameISFinished = true;
  setShown(AboutWindowOBJ, true);
  setShown(FinishedGameOBJDis, false);
}

void GamePlayNEW::setAnswerButtons(bool available) {
  for (const Ref<Button>* button : {&DoneButton, &BackButton, &ReplaceButton}) {
    if (*button) (*button)->setInteractable(available);
  }
}

Routine GamePlayNEW::WaitForReset(float) {
  levelChangePending_ = true;
  co_await wait(kNextLevelDelay);
  shared().MyNext = run_.questionAt(engine(), shared().QCurrent + 1);
  ++shared().QCurrent;
  levelChangePending_ = false;
  // After the last level there is no question to load behind the finished window.
  if (!GameISFinished) loadLvlDetails(shared().MyNext, true);
  co_await wait(kButtonsBackDelay);
  setAnswerButtons(true);
  DoneButtons = 0;
  engine().store().setInt(GameSceneKeys::PriceToUnlock, 0);
}

Routine GamePlayNEW::ResetScoreWindow(float) { co_await wait(5.0); }

Routine GamePlayNEW::LoadingSkinsScene(float) {
  co_await wait(1.0);
  if (!engine().world().loadScene("SkinMode"))
    engine().log().warning("GamePlayNEW: there is no scene SkinMode to load");
}

Routine GamePlayNEW::LoadingItemsMode(float) {
  co_await wait(1.0);
  if (!engine().world().loadScene("ItemsMode"))
    engine().log().warning("GamePlayNEW: there is no scene ItemsMode to load");
}

Routine GamePlayNEW::ExitGame(float) {
  co_await wait(5.0);
  engine().requestQuit();
}

// --- Answers ---------------------------------------------------------------------------------

int GamePlayNEW::imageIdForReports() const { return DataReader::ImageIdOrZero(shared().MyQues); }

const std::string& GamePlayNEW::championForReports() const {
  static const std::string none;
  return shared().MyQues.size() > 1 ? shared().MyQues[1] : none;
}

void GamePlayNEW::OnDoneButton() {
  if (GameISFinished || levelChangePending_ || !run_.shown()) {
    // A finished game, a level already paid and on its way out, or a level that could not be
    // shown: there is nothing to answer.
    engine().log().info("GamePlayNEW: no level to answer");
    return;
  }
  PlayerStore& store = engine().store();
  setAnswerButtons(false);
  const std::string typed = PlayerAnswerText ? PlayerAnswerText->text() : std::string();
  const int keys = store.getInt(GameSceneKeys::Keys, 0);
  const int ip = store.getInt(GameSceneKeys::IP, 0);
  const AnswerCheck::Verdict verdict = run_.judge(engine(), typed);
  if (verdict == AnswerCheck::Verdict::Almost) {
    // A typo is not judged: nothing paid or reported, and the kill series goes on as it was.
    engine().log().info("GamePlayNEW: almost");
    showTerm(kAlmostTerm);
    setAnswerButtons(true);
    return;
  }
  if (verdict != AnswerCheck::Verdict::Right) {
    PlayerStats::wrongAnswer(store);
    if (killSeriesManager) killSeriesManager->WrongAnswer(wrongAnswerDone());
    setAnswerButtons(true);
    EventsManager::LogLevelFailEvent(engine(), imageIdForReports(), keys, ip, championForReports());
  } else {
    EventsManager::LogLevelWinEvent(engine(), imageIdForReports(), keys, ip, championForReports());
    PlayerStats::rightAnswer(store, run_.current().imageId);
    const int bonus = killSeriesManager ? killSeriesManager->Answered(rightAnswerDone()) : 0;
    if (championReveal) championReveal->Reveal(shared().MyQues, ChampionReveal::kRightTerm);
    if (AudioManager* audio = AudioManager::Instance(engine().world())) audio->PlayEffect(WinEffect);
    store.setInt(MyCurrentQ, shared().QCurrent);
    PlayerStats::solvedWithCovers(store, store.getInt(GameSceneKeys::UnlockedSkills, 0));
    const int reward = payRightAnswer(bonus);
    PlayerStats::ipEarned(store, reward);
    CurrentIP = Balances::saturatingAdd(store.getInt(GameSceneKeys::IP, 0), reward);
    // The next level's covers are set up in the same frame as the progress, so a game closed
    // before the level change does not carry this level's open covers over to the next one.
    clearCoverState();
    if (AnswerShapeText) AnswerShapeText->setText("");
    startRoutine(WaitForReset(kNextLevelDelay));
    startRoutine(ResetScoreWindow(5.0f));
    if (PlayerAnswerText) PlayerAnswerText->setText("");
    if (run_.current().LenSize == shared().QCurrent || shared().QCurrent >= NumberOfTiles) enterFinishedState();
    if (shared().QCurrent == NumberOfTiles - 1) DisableSkip();
    store.setInt(GameSceneKeys::IP, CurrentIP);
    RefreshPoints();
  }
  closeTutorial();
}

// (4 − paid covers) × 2 once after "FirstWin" × 2 with a booster, plus the streak bonus; a
// booster doubles that whole sum once more and spends one unit.
int GamePlayNEW::payRightAnswer(int bonus) {
  PlayerStore& store = engine().store();
  // Each hint lowers the reward like one more cover.
  const int u = std::clamp(store.getInt(GameSceneKeys::UnlockedSkills, 0) + hintsOnLevel(), 0, 4);
  const int f = store.getInt(GameSceneKeys::FirstWin, 0);
  const bool b = shared().isIPBoostON;
  if (f == 1) store.setInt(GameSceneKeys::FirstWin, 0);
  const long long reward = static_cast<long long>(4 - u) * (f == 1 ? 2 : 1) * (b ? 2 : 1) + bonus;
  if (!b) return static_cast<int>(reward);
  const int units = Balances::spend(store, GameSceneKeys::BoosterUnits, 1);
  // In English: "You've spent all boosters, you don't have any booster", "You still have 2 Boosters".
  const std::string message =
      engine().localization().term(units < 1 ? "BOOSTERS_SPENT_TEXT" : "BOOSTERS_LEFT_TEXT", {std::to_string(units)});
  ShopManager::ShowMessage(engine().world(), RichText::escape(message));
  return static_cast<int>(2 * reward);
}

// Once the player has pressed a cover, the tutorial marks go with the next answer.
void GamePlayNEW::closeTutorial() {
  if (engine().store().getString(GameSceneKeys::TutFirst, "") != "HIDE" || !UnlockScript) return;
  UnlockScript->HideTutorial();
}

// --- Skip ----------------------------------------------------------------------------------

void GamePlayNEW::Skip() {
  PlayerStore& store = engine().store();
  if (GameISFinished || levelChangePending_ || shared().QCurrent < 1) {
    // The solved level's champion stays solved: a skip now would trade away the level that
    // comes next and charge for a level that is already leaving.
    engine().log().info("GamePlayNEW: Skip: no level to skip");
    return;
  }
  if (store.getInt(GameSceneKeys::UnlockedSkills, 0) < 0) {
    showTerm("SKIP_UNLOCK_FIRST_TEXT");
    if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine().world())) {
      analytics->logSkipButtonEvent(store.getInt(GameSceneKeys::Keys, 0), store.getInt(GameSceneKeys::IP, 0),
                                    imageIdForReports(), championForReports());
    }
    return;
  }
  // A level that could not be shown is passed for free: the player never saw it.
  const int price = run_.shown() ? keysToSkip : 0;
  CurrentKeys = store.getInt(GameSceneKeys::Keys, 0);
  if (CurrentKeys < price) {
    setShown(NoMoreKeysWindow, true);
    return;
  }
  if (shared().QCurrent >= NumberOfTiles) {
    if (!run_.shown())
      passUnshownLastLevel();
    else
      engine().log().info("GamePlayNEW: Skip: the last level has no later level to swap with");
    return;
  }
  CurrentKeys = Balances::saturatingSpend(CurrentKeys, price);
  PlayerStats::keysUsed(store, price);
  const std::vector<std::string> skipped = run_.shown() ? shared().MyQues : std::vector<std::string>();
  const int k = run_.swapWithLater(engine(), shared().QCurrent, NumberOfTiles);
  shared().MyNext = k;
  loadLvlDetails(k, true);
  store.setInt(GameSceneKeys::Keys, CurrentKeys);
  RefreshPoints();
  showTerm("SKIP_MSG_TEXT");
  if (championReveal) championReveal->Reveal(skipped, ChampionReveal::kSkippedTerm);
}

// The last level's line cannot be shown and no later slot can take its place: it counts as
// passed, without pay, so the game can still be finished.
void GamePlayNEW::passUnshownLastLevel() {
  engine().log().info("GamePlayNEW: Skip: level " + std::to_string(shared().QCurrent) +
                      " cannot be shown and is passed");
  engine().store().setInt(MyCurrentQ, shared().QCurrent);
  clearCoverState();
  ++shared().QCurrent;
  enterFinishedState();
  DisableSkip();
  showTerm("SKIP_MSG_TEXT");
}

// --- Letter hints ----------------------------------------------------------------------------

std::string GamePlayNEW::hintName() const {
  const std::string& language = engine().localization().currentLanguage();
  if (language == "Portuguese (Brazil)") return run_.current().field(1 + AnswerCheck::kPortuguese);
  if (language == "Turkish") return run_.current().field(1 + AnswerCheck::kTurkish);
  // English (and German, which has no column): the name as English writes it, with its blanks,
  // where the other names hold it; else the tile form.
  const std::string& tiles = run_.current().englishName();
  for (const AnswerCheck::Alias& alias : run_.aliases()) {
    if (alias.column != AnswerCheck::kEnglish) continue;
    std::string letters;
    for (const char c : alias.name) {
      if (c >= 'A' && c <= 'Z') letters += c;
    }
    if (letters == tiles) return alias.name;
  }
  return tiles;
}

// Blanks and hyphens stay as they are, wider between words, so the shape reads word by word.
std::string GamePlayNEW::ShapeOf(std::string_view name, size_t shown) {
  std::string out;
  size_t letters = 0;
  for (std::string_view character : Culture::graphemes(name)) {
    if (!out.empty()) out += "  ";
    if (character == " ") {
      out += "  ";
      continue;
    }
    if (character == "-" || character == "'") {
      out += character;
      continue;
    }
    out += letters < shown ? std::string(character) : std::string("_");
    ++letters;
  }
  return out;
}

namespace {

// The first `letters` letters of `name` with the blanks and marks among them.
std::string prefixOfLetters(std::string_view name, size_t letters) {
  std::string out;
  size_t counted = 0;
  for (std::string_view character : Culture::graphemes(name)) {
    const bool letter = character != " " && character != "-" && character != "'";
    if (letter && counted == letters) break;
    out += character;
    if (letter) ++counted;
  }
  return out;
}

size_t letterCount(std::string_view name) {
  size_t n = 0;
  for (std::string_view character : Culture::graphemes(name))
    n += character != " " && character != "-" && character != "'";
  return n;
}

}  // namespace

int GamePlayNEW::hintsOnLevel() const {
  const PlayerStore& store = engine().store();
  return std::max(0, store.getInt(HintKeys::LengthShown, 0)) + std::max(0, store.getInt(HintKeys::LettersShown, 0));
}

bool GamePlayNEW::buyHint(int price, const char* what) {
  PlayerStore& store = engine().store();
  CurrentKeys = store.getInt(GameSceneKeys::Keys, 0);
  if (CurrentKeys < price) {
    setShown(NoMoreKeysWindow, true);
    return false;
  }
  store.setInt(GameSceneKeys::Keys, Balances::saturatingSpend(CurrentKeys, price));
  PlayerStats::keysUsed(store, price);
  PlayerStats::hintUsed(store);
  engine().log().info(std::string("GamePlayNEW: hint ") + what);
  RefreshPoints();
  return true;
}

void GamePlayNEW::ShowLength() {
  if (GameISFinished || levelChangePending_ || !run_.shown()) return;
  if (engine().store().getInt(HintKeys::LengthShown, 0) == 1) {
    showTerm(kHintUsedUpTerm);
    return;
  }
  if (!buyHint(ShowLengthPrice, "ShowLength")) return;
  engine().store().setInt(HintKeys::LengthShown, 1);
  showHints();
}

void GamePlayNEW::RevealLetter() {
  if (GameISFinished || levelChangePending_ || !run_.shown()) return;
  PlayerStore& store = engine().store();
  const size_t shown = static_cast<size_t>(std::max(0, store.getInt(HintKeys::LettersShown, 0)));
  // The last letter is the player's to type: revealing it would answer for them.
  if (shown + 1 >= letterCount(hintName())) {
    showTerm(kHintUsedUpTerm);
    return;
  }
  if (!buyHint(RevealLetterPrice, "RevealLetter")) return;
  store.setInt(HintKeys::LettersShown, static_cast<int>(shown + 1));
  showHints();
}

void GamePlayNEW::showHints() {
  const PlayerStore& store = engine().store();
  const std::string name = hintName();
  const size_t shown =
      std::min(letterCount(name), static_cast<size_t>(std::max(0, store.getInt(HintKeys::LettersShown, 0))));
  if (AnswerShapeText)
    AnswerShapeText->setText(store.getInt(HintKeys::LengthShown, 0) == 1 ? ShapeOf(name, shown) : "");
  lockedLetters_ = prefixOfLetters(name, shown);
  if (PlayerAnswerText && shown > 0) PlayerAnswerText->setText(lockedLetters_);
  if (ShowLengthPriceText) ShowLengthPriceText->setText(std::to_string(ShowLengthPrice));
  if (RevealLetterPriceText) RevealLetterPriceText->setText(std::to_string(RevealLetterPrice));
}

void GamePlayNEW::TellPictureNotShown() { showTerm(kNoPictureTerm); }

void GamePlayNEW::showTerm(const std::string& term) {
  if (ShopManager* shop = ShopManager::instance(engine().world()).get())
    shop->ShowTransiantNotification(term, kMessageSeconds);
}

void GamePlayNEW::AddToUnlockedBanners(int bannerID) {
  PlayerStore& store = engine().store();
  store.setString(PPrefsConstants::profileBanners,
                  store.getString(PPrefsConstants::profileBanners, "") + std::to_string(bannerID) + "/");
}

// --- The other controls --------------------------------------------------------------------

void GamePlayNEW::TypingSound() {
  if (AudioManager* audio = AudioManager::Instance(engine().world())) audio->PlayEffect(TypeSound);
}

void GamePlayNEW::BackBtnClick() {
  PlayerStore& store = engine().store();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine().world())) {
    analytics->logBackButtonEvent(store.getInt(GameSceneKeys::Keys, 0), store.getInt(GameSceneKeys::IP, 0),
                                  imageIdForReports(), championForReports());
  }
  if (!engine().world().loadScene(kMainMenu)) {
    engine().log().warning(std::string("GamePlayNEW: there is no scene ") + kMainMenu + " to go back to");
  }
}

void GamePlayNEW::SOLVERFORTEST() {
  if (PlayerAnswerText) PlayerAnswerText->setText(championForReports());
}

void GamePlayNEW::declare(Declaration<GamePlayNEW>& d) {
  d.field(UNVEIL_MEMBER(NumberOfTiles)).range(0, 100000);
  d.field(UNVEIL_MEMBER(TypeSound));
  d.field(UNVEIL_MEMBER(WinEffect));
  d.field(UNVEIL_MEMBER(AnswersLoadingImg));
  d.field(UNVEIL_MEMBER(ShowLengthPrice)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(RevealLetterPrice)).range(0, 1000000);
  d.ref(UNVEIL_MEMBER(AnswerShapeText));
  d.ref(UNVEIL_MEMBER(ShowLengthPriceText));
  d.ref(UNVEIL_MEMBER(RevealLetterPriceText));
  d.op(UNVEIL_MEMBER(ShowLength));
  d.op(UNVEIL_MEMBER(RevealLetter));
  d.ref(UNVEIL_MEMBER(PlayerIcon));
  d.ref(UNVEIL_MEMBER(IPPointText));
  d.ref(UNVEIL_MEMBER(KeysText));
  d.ref(UNVEIL_MEMBER(NoMoreKeysWindow));
  d.ref(UNVEIL_MEMBER(PlayerAnswerText));
  d.ref(UNVEIL_MEMBER(MyPictureImage));
  d.ref(UNVEIL_MEMBER(WinWindow));
  d.ref(UNVEIL_MEMBER(championReveal));
  d.ref(UNVEIL_MEMBER(AboutWindowOBJ));
  d.ref(UNVEIL_MEMBER(FinishedGameOBJDis));
  d.ref(UNVEIL_MEMBER(IPBoosterIcon));
  d.ref(UNVEIL_MEMBER(CurrentLevel));
  d.ref(UNVEIL_MEMBER(SolveBtn));
  d.ref(UNVEIL_MEMBER(DoneButton));
  d.ref(UNVEIL_MEMBER(BackButton));
  d.ref(UNVEIL_MEMBER(ReplaceButton));
  d.ref(UNVEIL_MEMBER(SkipButton));

  d.op(UNVEIL_MEMBER(OnDoneButton));
  d.op(UNVEIL_MEMBER(Skip));
  d.op(UNVEIL_MEMBER(AddToUnlockedBanners));
  d.op(UNVEIL_MEMBER(TypingSound));
  d.op(UNVEIL_MEMBER(BackBtnClick));
  d.op(UNVEIL_MEMBER(SOLVERFORTEST));
  d.op(UNVEIL_MEMBER(RefreshPoints));
  d.op(UNVEIL_MEMBER(EnableSkip));
  d.op(UNVEIL_MEMBER(DisableSkip));
  d.op(UNVEIL_MEMBER(loadLvlDetails));
  d.op(UNVEIL_MEMBER(WaitForReset));
  d.op(UNVEIL_MEMBER(ResetScoreWindow));
  d.op(UNVEIL_MEMBER(LoadingSkinsScene));
  d.op(UNVEIL_MEMBER(LoadingItemsMode));
  d.op(UNVEIL_MEMBER(ExitGame));
}

UNVEIL_REGISTER_COMPONENT(GamePlayNEW)

}  // namespace unveil::game
