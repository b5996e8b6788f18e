/*
 * Fills a component registry with the game's own component classes, from the audio and data
 * managers to the menus, shops and single-screen controls. Each class is passed as a template
 * argument, so no component object is built here by name or by hand. The caller owns the registry
 * and passes it in; this code keeps no state of its own. A new component class needs its header
 * among the includes above and its own add call below.
 */
#include "game/GameComponents.hpp"

#include "game/audio/AudioManager.hpp"
#include "game/audio/ButtonClickSound.hpp"
#include "game/audio/SoundBase.hpp"
#include "game/audio/SoundButton.hpp"
#include "game/data/EventsManager.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "game/feedback/KillSeriesManager.hpp"
#include "game/feedback/LoseAnimationController.hpp"
#include "game/feedback/WinAnimationController.hpp"
#include "game/game_scene/GamePlayNEW.hpp"
#include "game/game_scene/GameSceneMenu.hpp"
#include "game/game_scene/UnlockerScriptnNEW.hpp"
#include "game/menus/ShopItemGrid.hpp"
#include "game/menus/VxShop.hpp"
#include "game/menus/VxShopItem.hpp"
#include "game/single_screen/AnswerKeyboard.hpp"
#include "game/single_screen/ButtonScript.hpp"
#include "game/single_screen/GameController.hpp"
#include "game/single_screen/LanguageSwitch.hpp"
#include "game/single_screen/PowerUp.hpp"
#include "game/single_screen/ShopRV.hpp"
#include "game/single_screen/UnlockBurst.hpp"
#include "game/sdk/AnalyticsManager.hpp"
#include "game/sdk/FacebookManager.hpp"
#include "game/ui/DontDestroy.hpp"
#include "game/ui/EventTriggerToEvent.hpp"
#include "game/ui/FollowTextSize.hpp"
#include "game/ui/GameLoad.hpp"
#include "game/ui/HideNotification.hpp"
#include "game/ui/NotificationController.hpp"
#include "game/ui/ShopManager.hpp"
#include "game/ui/WispFloater.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace unveil::game {

// The calls run in alphabetical order of the class names, capitals before small letters, which is
// why EventTriggerToEvent stands ahead of EventsManager. Keeping that order makes a missing or
// doubled entry easy to spot when this list is compared with the includes, which are grouped by
// folder instead.
void registerGameComponents(ComponentRegistry& registry) {
  registry.add<AnalyticsManager>();
  registry.add<AnswerKeyboard>();
  registry.add<AudioManager>();
  registry.add<ButtonClickSound>();
  registry.add<ButtonScript>();
  registry.add<CorrectAnswerController>();
  registry.add<DontDestroy>();
  registry.add<EventTriggerToEvent>();
  registry.add<EventsManager>();
  registry.add<FacebookManager>();
  registry.add<FollowTextSize>();
  registry.add<GameController>();
  registry.add<GameLoad>();
  registry.add<GamePlayNEW>();
  registry.add<GameSceneMenu>();
  registry.add<HideNotification>();
  registry.add<KillSeriesManager>();
  registry.add<LanguageSwitch>();
  registry.add<LoseAnimationController>();
  registry.add<NotificationController>();
  registry.add<PowerUp>();
  registry.add<ShopItemGrid>();
  registry.add<ShopManager>();
  registry.add<ShopRV>();
  registry.add<SoundBase>();
  registry.add<SoundButton>();
  registry.add<UnlockBurst>();
  registry.add<UnlockerScriptnNEW>();
  registry.add<VxShop>();
  registry.add<VxShopItem>();
  registry.add<WinAnimationController>();
  registry.add<WispFloater>();
}

}  // namespace unveil::game
