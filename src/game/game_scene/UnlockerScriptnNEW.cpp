/*
 * Runs the four skill covers of a level. Starting finds the covers, draws the free skill once,
 * copies the stored open flags into members and lets SkillChecker show or remove each cover. A
 * press goes through Unlock, which refuses, or charges a key, saves the flag and starts the
 * routine that uncovers the skill after a short wait. The store is the lasting record, and the
 * members mirror it for the running scene. GSM has to be set before LoadData can refresh the
 * points or Unlock can sell.
 */
#include "game/game_scene/UnlockerScriptnNEW.hpp"

#include "game/audio/AudioManager.hpp"
#include "game/data/Balances.hpp"
#include "game/data/GameSceneKeys.hpp"
#include "game/data/PlayerStats.hpp"
#include "game/game_scene/GamePlayNEW.hpp"
#include "game/sdk/AnalyticsManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/Random.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game {

namespace {
constexpr std::string_view kTutFirst = GameSceneKeys::TutFirst;
constexpr const char* kShow = "SHOW";
constexpr const char* kHide = "HIDE";
// Indexed by skill number, so its order has to match cover(), flag() and kLetters: 0 Q, 1 W, 2 E,
// 3 R.
constexpr auto kFlagKeys = GameSceneKeys::SkillFlags;
}  // namespace

Ref<ScreenObject>& UnlockerScriptnNEW::cover(int skill) {
  switch (skill) {
    case 0: return QSkill;
    case 1: return WSkill;
    case 2: return ESkill;
    default: return RSkill;
  }
}

int& UnlockerScriptnNEW::flag(int skill) {
  switch (skill) {
    case 0: return QUnlocked;
    case 1: return WUnlocked;
    case 2: return EUnlocked;
    default: return RUnlocked;
  }
}

Button* UnlockerScriptnNEW::coverButton(int skill) {
  // A negative number becomes a huge index here, so it gets null just as a number past the end of
  // a short list does.
  const auto at = static_cast<size_t>(skill);
  return at < CoverButtons.size() ? CoverButtons[at].get() : nullptr;
}

void UnlockerScriptnNEW::setCoverPicture(int skill, const std::shared_ptr<Picture>& picture) {
  Button* button = coverButton(skill);
  if (Image* image = button ? button->object().get<Image>() : nullptr) image->setPicture(picture);
}

void UnlockerScriptnNEW::setCoverButtons(bool available) {
  for (int skill = 0; skill < 4; ++skill) {
    if (Button* button = coverButton(skill)) button->setInteractable(available);
  }
}

void UnlockerScriptnNEW::setMarks(const std::vector<Ref<ScreenObject>>& marks, bool shown) {
  for (const auto& mark : marks) {
    if (mark) mark->setActive(shown);
  }
}

std::string UnlockerScriptnNEW::tutorialState() const { return engine().store().getString(kTutFirst, ""); }

// --- Scene start -----------------------------------------------------------------------------

void UnlockerScriptnNEW::onStart() {
  PlayerStore& store = engine().store();
  // Only a store without the key gets SHOW; a later start keeps the HIDE that Unlock wrote. Any
  // other value leaves the marks as the scene has them.
  if (!store.hasKey(kTutFirst)) store.setString(kTutFirst, kShow);
  const std::string tutorial = tutorialState();
  if (tutorial == kShow) {
    setMarks(BlackEdges, true);
    setMarks(TutArrows, true);
  } else if (tutorial == kHide) {
    HideTutorial();
  }
  GSM = object().get<GamePlayNEW>();
  LoadData();
}

void UnlockerScriptnNEW::LoadData() {
  PlayerStore& store = engine().store();
  RandomSkillNumber = store.getInt(GameSceneKeys::UnlockedSkill, 0);
  World& world = engine().world();
  QSkill = world.find("QSkill", true);
  WSkill = world.find("WSkill", true);
  ESkill = world.find("ESkill", true);
  RSkill = world.find("RSkill", true);
  // Writes each value back over itself, or 0 where it is missing, so the keys exist from here on
  // and saved progress is unchanged.
  store.setInt(GameSceneKeys::UnlockedSkills, store.getInt(GameSceneKeys::UnlockedSkills, 0));
  for (std::string_view key : kFlagKeys) store.setInt(key, store.getInt(key, 0));
  store.setInt(GameSceneKeys::UnlockRandomSkill, store.getInt(GameSceneKeys::UnlockRandomSkill, 0));
  // 0 means no free skill is drawn yet. The draw is saved along with the 1, so loading the same
  // level again skips this block and keeps the number read at the top.
  if (store.getInt(GameSceneKeys::UnlockRandomSkill, 0) == 0) {
    RandomSkillNumber = engine().random().range(0, 3);
    store.setInt(GameSceneKeys::UnlockedSkill, RandomSkillNumber);
    store.setInt(GameSceneKeys::UnlockRandomSkill, 1);
  }
  UpdateUnlockCost();
  if (GSM) GSM->RefreshPoints();
  LoadSkillsData();
}

void UnlockerScriptnNEW::LoadSkillsData() {
  PlayerStore& store = engine().store();
  for (int skill = 0; skill < 4; ++skill) flag(skill) = store.getInt(kFlagKeys[static_cast<size_t>(skill)], 0);
  SkillChecker();
}

void UnlockerScriptnNEW::SkillChecker() {
  PlayerStore& store = engine().store();
  const bool tutorial = tutorialState() == kShow;
  for (int skill = 0; skill < 4; ++skill) {
    const size_t i = static_cast<size_t>(skill);
    Ref<ScreenObject>& c = cover(skill);
    const Ref<ScreenObject> arrow = i < TutArrows.size() ? TutArrows[i] : Ref<ScreenObject>();
    if (flag(skill) == 1 || RandomSkillNumber == skill) {
      // The free skill's flag is set in the store only; its member stays as it was until the next
      // LoadSkillsData, which is why Unlock tests RandomSkillNumber as well. With flags 0, 1, 0, 0
      // and free skill 0, Q and W open while E and R stay covered.
      store.setInt(kFlagKeys[i], 1);
      if (c) c->setActive(false);
      if (arrow) arrow->setActive(false);
    } else {
      if (c) c->setActive(true);
      if (tutorial && arrow) arrow->setActive(true);
    }
  }
  // Puts the lock back on all four, including the button that showed unlockImage while its cover
  // was going.
  for (int skill = 0; skill < 4; ++skill) setCoverPicture(skill, lockImage);
}

void UnlockerScriptnNEW::UpdateUnlockCost() {
  const std::string price = std::to_string(kPrice) + "X";
  for (const Ref<RichText>* label : {&QKeysText, &WKeysText, &EKeysText, &RKeysText}) {
    if (*label) (*label)->setText(price);
  }
}

void UnlockerScriptnNEW::ShowCovers(bool shown) {
  ScreenObject* covers = QSkill ? QSkill->parent() : nullptr;
  if (covers) covers->setActive(shown);
}

void UnlockerScriptnNEW::HideTutorial() {
  const size_t count = std::max(BlackEdges.size(), TutArrows.size());
  for (size_t i = 0; i < count; ++i) {
    if (i < BlackEdges.size() && BlackEdges[i]) BlackEdges[i]->setActive(false);
    if (i < TutArrows.size() && TutArrows[i]) TutArrows[i]->setActive(false);
  }
}

// --- Paying for a cover ----------------------------------------------------------------------

void UnlockerScriptnNEW::UnlockQSkill() { Unlock(0); }
void UnlockerScriptnNEW::UnlockWSkill() { Unlock(1); }
void UnlockerScriptnNEW::UnlockESkill() { Unlock(2); }
void UnlockerScriptnNEW::UnlockRSkill() { Unlock(3); }

void UnlockerScriptnNEW::Unlock(int skill) {
  PlayerStore& store = engine().store();
  const char* letter = kLetters[static_cast<size_t>(skill)];
  // Any press ends the tutorial, even one refused below. The marks on screen go when TurnOffSkill
  // runs, or at the next start.
  store.setString(kTutFirst, kHide);
  if (!GSM) return;
  if (turningOff_ || flag(skill) == 1 || RandomSkillNumber == skill || !GSM->levelShown() ||
      GSM->levelChangePending() || GSM->GameISFinished) {
    // Nothing to uncover: the cover is open already, another opening is under way, or the level
    // is not on offer (not shown, solved, or the game is over). Nothing is charged.
    engine().log().info(std::string("UnlockerScriptnNEW: ") + letter + " is not for sale now");
    return;
  }
  if (!GSM->pictureShown()) {
    // Keys for a hint nobody can see: the cover stays, and says why it is not sold.
    engine().log().info(std::string("UnlockerScriptnNEW: ") + letter +
                        " not sold, the level's picture cannot be shown");
    GSM->TellPictureNotShown();
    return;
  }
  // Takes the count from the store, so the check and the charge rest on the saved balance rather
  // than on an older member value.
  GSM->CurrentKeys = store.getInt(GameSceneKeys::Keys, 0);
  if (GSM->CurrentKeys < kPrice) {
    if (GSM->NoMoreKeysWindow) GSM->NoMoreKeysWindow->setActive(true);
  } else {
    if (AudioManager* audio = AudioManager::Instance(engine().world())) audio->PlayEffect(UnlockEffect);
    UnlockAmount = 1;
    GSM->CurrentKeys = Balances::saturatingSpend(GSM->CurrentKeys, kPrice);
    PlayerStats::keysUsed(store, kPrice);
    setCoverPicture(skill, unlockImage);
    // Both the member and the store are set before the wait: SkillChecker then finds the flag at 1
    // and removes the cover, and leaving the scene during the wait doesn't lose the paid skill.
    flag(skill) = 1;
    store.setInt(kFlagKeys[static_cast<size_t>(skill)], 1);
    SaveData();
    setCoverButtons(false);
    startRoutine(TurnOffSkill(kUnlockShowSeconds));
  }
  // Reached after a sale and after a press with too few keys alike. The balance read is the one
  // after payment: 3 keys before a sale are reported as 2.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine().world())) {
    analytics->logUnlockEvent(store.getInt(GameSceneKeys::Keys, 0), store.getInt(GameSceneKeys::IP, 0), letter);
  }
}

void UnlockerScriptnNEW::SaveData() {
  PlayerStore& store = engine().store();
  // The charged count goes into the store before RefreshPoints runs. GSM is used unchecked, so
  // call this only where it is known to be set, as in Unlock.
  store.setInt(GameSceneKeys::Keys, GSM->CurrentKeys);
  Balances::add(store, GameSceneKeys::UnlockedSkills, 1);
  GSM->RefreshPoints();
  UnlockAmount = 1;
  UpdateUnlockCost();
}

Routine UnlockerScriptnNEW::TurnOffSkill(float) {
  turningOff_ = true;
  co_await wait(kUnlockShowSeconds);
  turningOff_ = false;
  setCoverButtons(true);
  HideTutorial();
  SkillChecker();
}

// QSkill to RSkill and GSM are not listed, because LoadData and onStart look them up.
void UnlockerScriptnNEW::declare(Declaration<UnlockerScriptnNEW>& d) {
  d.field(UNVEIL_MEMBER(UnlockEffect));
  d.field(UNVEIL_MEMBER(lockImage));
  d.field(UNVEIL_MEMBER(unlockImage));
  d.ref(UNVEIL_MEMBER(TutArrows));
  d.ref(UNVEIL_MEMBER(BlackEdges));
  d.ref(UNVEIL_MEMBER(CoverButtons));
  d.ref(UNVEIL_MEMBER(QKeysText));
  d.ref(UNVEIL_MEMBER(WKeysText));
  d.ref(UNVEIL_MEMBER(EKeysText));
  d.ref(UNVEIL_MEMBER(RKeysText));
  d.op(UNVEIL_MEMBER(LoadData));
  d.op(UNVEIL_MEMBER(LoadSkillsData));
  d.op(UNVEIL_MEMBER(SkillChecker));
  d.op(UNVEIL_MEMBER(UpdateUnlockCost));
  d.op(UNVEIL_MEMBER(UnlockQSkill));
  d.op(UNVEIL_MEMBER(UnlockWSkill));
  d.op(UNVEIL_MEMBER(UnlockESkill));
  d.op(UNVEIL_MEMBER(UnlockRSkill));
  d.op(UNVEIL_MEMBER(TurnOffSkill));
}

UNVEIL_REGISTER_COMPONENT(UnlockerScriptnNEW)

}  // namespace unveil::game
