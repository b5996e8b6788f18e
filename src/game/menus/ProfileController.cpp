/*
 * Fills the profile popup from the store and passes the mode buttons on to the gallery. Each
 * enable runs LoadInfo, which rewrites the labels, decides which gallery buttons show and closes
 * the gallery. Nothing is cached between openings, so a change made while the popup is open
 * appears only when LoadInfo runs again.
 */
#include "game/menus/ProfileController.hpp"

#include <algorithm>
#include <string>

#include "game/data/DataReader.hpp"
#include "game/data/GameSceneKeys.hpp"
#include "game/data/PPrefsConstants.hpp"
#include "game/data/PlayerStats.hpp"
#include "game/menus/ProfileGallery.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

namespace {
void setNumber(const Ref<Text>& label, int value) {
  if (label) label->setPlainText(std::to_string(value));
}
}  // namespace

void ProfileController::onEnable() { LoadInfo(); }

void ProfileController::LoadInfo() {
  const PlayerStore& store = engine().store();
  if (PlayerName) PlayerName->setPlainText(store.getString(PPrefsConstants::PlayerName));
  setNumber(RightAnswersText, PlayerStats::count(store, PlayerStats::RightAnswers));
  setNumber(WrongAnswersText, PlayerStats::count(store, PlayerStats::WrongAnswers));
  setNumber(KeysUsedText, PlayerStats::count(store, PlayerStats::KeysUsed));
  setNumber(IPSpentText, PlayerStats::count(store, PlayerStats::IPSpent));
  setNumber(CurrentLevel, gameSceneLevel());
  if (Gallery) {
    if (SkinsButton) SkinsButton->setActive(Gallery->hasSkins());
    if (ItemsButton) ItemsButton->setActive(Gallery->hasItems());
    // A gallery or legend left open at the last visit is closed, so the popup starts on its own
    // page.
    Gallery->CloseGallery();
  }
}

// The level the game scene's play button leads to: one past those solved, the last one once
// all are solved.
int ProfileController::gameSceneLevel() const {
  // A negative stored value counts as none solved.
  const int solved = std::max(0, engine().store().getInt(GameSceneKeys::CurrentData, 0));
  int questions = 0;
  for (const auto& fields : DataReader::GetLines(engine().resources(), DataReader::kQuestionFile))
    if (fields.size() >= DataReader::kFieldCount) ++questions;
  // With 10 questions, 0 solved gives level 1, 9 solved gives 10, and 10 or more solved stays at
  // 10. With no usable question lines the result would be 0, which the next line lifts to 1.
  const int level = solved < questions ? solved + 1 : questions;
  return std::max(level, 1);
}

// The three mode methods rely on the gallery to clear its previous list, so they can be called one
// after another without closing it.
void ProfileController::ChampModeLoad() {
  engine().log().info("Load Champion Mode Data");
  if (Gallery) Gallery->ShowChampions();
}

void ProfileController::SkinsModeLoad() {
  engine().log().info("Load Skins Mode Data");
  if (Gallery) Gallery->ShowSkins();
}

void ProfileController::ItemsModeLoad() {
  engine().log().info("Load Items Mode Data");
  if (Gallery) Gallery->ShowItems();
}

void ProfileController::declare(Declaration<ProfileController>& d) {
  d.ref(UNVEIL_MEMBER(PlayerRank));
  d.ref(UNVEIL_MEMBER(PlayerName));
  d.ref(UNVEIL_MEMBER(WrongAnswersText));
  d.ref(UNVEIL_MEMBER(RightAnswersText));
  d.ref(UNVEIL_MEMBER(CurrentLevel));
  d.ref(UNVEIL_MEMBER(KeysUsedText));
  d.ref(UNVEIL_MEMBER(IPSpentText));
  d.ref(UNVEIL_MEMBER(Gallery));
  d.ref(UNVEIL_MEMBER(SkinsButton));
  d.ref(UNVEIL_MEMBER(ItemsButton));
  d.op(UNVEIL_MEMBER(LoadInfo));
  d.op(UNVEIL_MEMBER(ChampModeLoad));
  d.op(UNVEIL_MEMBER(SkinsModeLoad));
  d.op(UNVEIL_MEMBER(ItemsModeLoad));
}

UNVEIL_REGISTER_COMPONENT(ProfileController)

}  // namespace unveil::game
