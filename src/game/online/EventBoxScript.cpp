/*
 * Offers a reward box and pays out its gift. At start a routine fetches the event file and hands
 * the reading to a sink, built with the stored used flag and the box object. Collecting draws a
 * random amount, sets that flag, adds the amount to the player's IP and shows a notice that a
 * second routine later hides.
 */
#include "game/online/EventBoxScript.hpp"

#include "game/data/Balances.hpp"
#include "game/online/EventFile.hpp"
#include "game/online/EventReader.hpp"
#include "game/ui/Shown.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/random/Random.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

namespace {

constexpr const char* kBoxUsed = "BoxUsedSTR";

}  // namespace

void EventBoxScript::onStart() {
  shared().ClientEventVersion = EventFile::kClientEventVersion;
  BoxUsed = engine().store().getInt(kBoxUsed, 0);
  // BoxUsed has to be read before this, since its value goes into the sink. The callback refers to
  // the shared state, not to this component.
  EventReader::Sink sink = EventReader::offering(
      engine(), lines, parts, {kBoxUsed, BoxUsed, {}, EventBoxOBJ},
      [&state = shared()](const EventFile::Reading& reading) { state.ServerEventVersion = reading.version; });
  startRoutine(EventReader::fetchAndRead(engine(), url, EventFile::Event::RewardBox, kTypeName, std::move(sink)));
}

void EventBoxScript::CollectEventBtn() {
  // The + 1 is there so that kMaxGift itself can be drawn.
  RandomNum = engine().random().range(kMinGift, kMaxGift + 1);
  engine().store().setInt(kBoxUsed, 1);
  setShown(NotificationBar, true);
  setShown(EventBoxOBJ, true);
  if (NotificationBarText)
    NotificationBarText->setText(engine().localization().term("BOX_RECEIVED_TEXT", {std::to_string(RandomNum)}));
  CurrentIP = Balances::add(engine().store(), Balances::kIP, RandomNum);
  // BoxUsed is not consulted in this method; disabling the button is what stops a second press
  // while the box is still on screen.
  if (EventBoxOBJ) {
    if (auto* button = EventBoxOBJ->getInChildren<Button>(true)) button->setInteractable(false);
  }
  startRoutine(TurnOfNotification());
}

Routine EventBoxScript::TurnOfNotification() {
  co_await wait(kNotificationSeconds);
  setShown(NotificationBar, false);
  setShown(EventBoxOBJ, false);
}

void EventBoxScript::declare(Declaration<EventBoxScript>& d) {
  d.field(UNVEIL_MEMBER(url));
  d.ref(UNVEIL_MEMBER(NotificationBar));
  d.ref(UNVEIL_MEMBER(NotificationBarText));
  d.ref(UNVEIL_MEMBER(EventBoxOBJ));
  d.op(UNVEIL_MEMBER(CollectEventBtn));
}

UNVEIL_REGISTER_COMPONENT(EventBoxScript)

}  // namespace unveil::game
