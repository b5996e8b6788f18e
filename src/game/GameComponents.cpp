#include "game/GameComponents.hpp"

#include "game/audio/SoundBase.hpp"
#include "game/audio/SoundButton.hpp"
#include "game/data/EventsManager.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "game/feedback/LoseAnimationController.hpp"
#include "game/feedback/WinAnimationController.hpp"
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

void registerGameComponents(ComponentRegistry& registry) {
  registry.add<AnswerKeyboard>();
  registry.add<ButtonScript>();
  registry.add<CorrectAnswerController>();
  registry.add<DontDestroy>();
  registry.add<EventTriggerToEvent>();
  registry.add<EventsManager>();
  registry.add<FollowTextSize>();
  registry.add<GameController>();
  registry.add<GameLoad>();
  registry.add<HideNotification>();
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
  registry.add<VxShop>();
  registry.add<VxShopItem>();
  registry.add<WinAnimationController>();
  registry.add<WispFloater>();
}

}  // namespace unveil::game
