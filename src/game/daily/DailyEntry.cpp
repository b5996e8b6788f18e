/*
 * Stores the active scene's name under DailyKeys::ReturnScene before it loads the Daily scene,
 * because DailyPuzzle::Back reads that key to find the way back; a failed load is logged as a
 * warning.
 */
#include "game/daily/DailyEntry.hpp"

#include "game/data/DailyKeys.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

void DailyEntry::Open() {
  World& world = engine().world();
  engine().store().setString(DailyKeys::ReturnScene, world.activeScene());
  if (!world.loadScene(kDailyScene)) engine().log().warning("DailyEntry: there is no scene Daily to load");
}

void DailyEntry::declare(Declaration<DailyEntry>& d) { d.op(UNVEIL_MEMBER(Open)); }

UNVEIL_REGISTER_COMPONENT(DailyEntry)

}  // namespace unveil::game
