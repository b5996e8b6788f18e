/*
 * Copies the stored player name into the popup's label whenever the component is enabled; the mode
 * methods write a log line and touch neither the store nor a label.
 */
#include "game/menus/ProfileController.hpp"

#include "game/data/PPrefsConstants.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

void ProfileController::onEnable() {
  // Read at each enabling, not once at start, so a name changed since the popup last opened is
  // right the next time.
  if (PlayerName) PlayerName->setPlainText(engine().store().getString(PPrefsConstants::PlayerName));
}

void ProfileController::LoadInfo() {}

void ProfileController::ChampModeLoad() { engine().log().info("Load Champion Mode Data"); }
void ProfileController::SkinsModeLoad() { engine().log().info("Load Skins Mode Data"); }
void ProfileController::ItemsModeLoad() { engine().log().info("Load Items Mode Data"); }

void ProfileController::declare(Declaration<ProfileController>& d) {
  // The rank and statistics references are declared for the scene to bind; the methods here use
  // only PlayerName.
  d.ref(UNVEIL_MEMBER(PlayerRank));
  d.ref(UNVEIL_MEMBER(PlayerName));
  d.ref(UNVEIL_MEMBER(WrongAnswersText));
  d.ref(UNVEIL_MEMBER(RightAnswersText));
  d.ref(UNVEIL_MEMBER(CurrentLevel));
  d.ref(UNVEIL_MEMBER(KeysUsedText));
  d.ref(UNVEIL_MEMBER(IPSpentText));
  d.op(UNVEIL_MEMBER(LoadInfo));
  d.op(UNVEIL_MEMBER(ChampModeLoad));
  d.op(UNVEIL_MEMBER(SkinsModeLoad));
  d.op(UNVEIL_MEMBER(ItemsModeLoad));
}

UNVEIL_REGISTER_COMPONENT(ProfileController)

}  // namespace unveil::game
