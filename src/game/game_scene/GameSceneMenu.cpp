/*
 * Fills a menu screen from the player store: icon, name and the two balances, IP and keys. The
 * store holds the real values, and the members CurrentIP and CurrentKeys are copies read from it,
 * so a balance changed elsewhere appears here only after the next RefreshPoints. The remaining
 * methods answer single controls and touch no balance.
 */
#include "game/game_scene/GameSceneMenu.hpp"

#include "game/audio/AudioManager.hpp"
#include "game/data/Balances.hpp"
#include "game/data/PPrefsConstants.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game {

void GameSceneMenu::onStart() {
  PlayerStore& store = engine().store();
  const int icon = store.getInt(Balances::kIcon, 0);
  // A missing, zero or negative icon number falls back to picture 1: 0 gives "Icons/1", 7 gives
  // "Icons/7".
  if (PlayerIcon) PlayerIcon->setPicturePath("Icons/" + std::to_string(icon > 1 ? icon : 1));
  // The name is the player's own text: escaped, so markup in it stays visible as typed.
  if (PlayerName) PlayerName->setText(RichText::escape(store.getString(PPrefsConstants::PlayerName, "")));
  RefreshPoints();
}

void GameSceneMenu::RefreshPoints() {
  PlayerStore& store = engine().store();
  CurrentIP = store.getInt(Balances::kIP, 0);
  CurrentKeys = store.getInt(Balances::kKeys, 0);
  if (IPPointText) IPPointText->setText(std::to_string(CurrentIP));
  if (KeysText) KeysText->setText(std::to_string(CurrentKeys));
}

// Updates the key count without its label, so KeysText keeps the old number until RefreshPoints
// runs.
void GameSceneMenu::LoadData() {
  PlayerStore& store = engine().store();
  CurrentKeys = store.getInt(Balances::kKeys, 0);
  store.setInt("CurrentLevel", store.getInt("Currentlevel", 0));
  // Writing back what was read keeps a stored count as it is and creates the entry as 0 when there
  // is none.
  store.setInt("ADCounter", store.getInt("ADCounter", 0));
}

void GameSceneMenu::TypingSound() {
  if (AudioManager* audio = AudioManager::Instance(engine().world())) audio->PlayEffect(TypeSound);
}

void GameSceneMenu::BackBtnClick() {
  // A failed load is only logged; nothing here is torn down beforehand, so no state needs
  // restoring.
  if (!engine().world().loadScene("MainMenu"))
    engine().log().warning("GameSceneMenu: there is no scene MainMenu to go back to");
}

void GameSceneMenu::ShopTriggerON() {
  if (ShopTIP) ShopTIP->setActive(true);
}

void GameSceneMenu::ShopTriggerOFF() {
  if (ShopTIP) ShopTIP->setActive(false);
}

// CurrentIP and CurrentKeys are left out of the declaration, as they are refilled from the store.
void GameSceneMenu::declare(Declaration<GameSceneMenu>& d) {
  d.ref(UNVEIL_MEMBER(IPBoostIcon));
  d.ref(UNVEIL_MEMBER(IPPointText));
  d.ref(UNVEIL_MEMBER(KeysText));
  d.ref(UNVEIL_MEMBER(PlayerName));
  d.ref(UNVEIL_MEMBER(NotificationBar));
  d.ref(UNVEIL_MEMBER(PlayerIcon));
  d.field(UNVEIL_MEMBER(TypeSound));
  d.field(UNVEIL_MEMBER(ShopEffect));
  d.field(UNVEIL_MEMBER(BorderRanks));
  d.ref(UNVEIL_MEMBER(ShopTIP));
  d.ref(UNVEIL_MEMBER(ProfileName));
  d.ref(UNVEIL_MEMBER(ProfileMMR));
  d.ref(UNVEIL_MEMBER(ProfileQurrentLevel));
  d.ref(UNVEIL_MEMBER(CompletedGameText));
  d.ref(UNVEIL_MEMBER(ProfileBackGround));
  d.ref(UNVEIL_MEMBER(ProfileIcon));
  d.ref(UNVEIL_MEMBER(ProfileRank));
  d.field(UNVEIL_MEMBER(RankIcon));
  d.op(UNVEIL_MEMBER(RefreshPoints));
  d.op(UNVEIL_MEMBER(LoadData));
  d.op(UNVEIL_MEMBER(TypingSound));
  d.op(UNVEIL_MEMBER(BackBtnClick));
  d.op(UNVEIL_MEMBER(ShopTriggerON));
  d.op(UNVEIL_MEMBER(ShopTriggerOFF));
}

UNVEIL_REGISTER_COMPONENT(GameSceneMenu)

}  // namespace unveil::game
