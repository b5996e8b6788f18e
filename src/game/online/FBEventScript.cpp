/*
 * Offers keys to the one player the event file names. onStart() loads the stored flag and the
 * player's id, hands both to a fetch that runs on its own and shows or hides the button, and puts
 * the id in its label without waiting for the network. CollectEventBtn() later pays the gift and
 * leaves a routine to hide the bar.
 */
#include "game/online/FBEventScript.hpp"

#include "game/data/Balances.hpp"
#include "game/menus/MainMenuScript.hpp"
#include "game/online/EventFile.hpp"
#include "game/online/EventReader.hpp"
#include "game/ui/Shown.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/random/Random.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

namespace {

constexpr const char* kGiven = "FBEventGivenSTR";
constexpr const char* kPlayerId = "CurrentPlayerID";

}  // namespace

std::string FBEventScript::EnsurePlayerID(Engine& engine) {
  PlayerStore& store = engine.store();
  std::string id = store.getString(kPlayerId, "");
  // A missing id and a stored empty one are treated alike. Whichever caller comes first creates
  // the id, and later ones read the same one back.
  if (id.empty()) {
    id = engine.random().newId();
    store.setString(kPlayerId, id);
  }
  return id;
}

void FBEventScript::onStart() {
  MainMenu = object().get<MainMenuScript>();
  shared().ClientEventVersion = EventFile::kClientEventVersion;
  FBEventGiven = engine().store().getInt(kGiven, 0);
  ClientPlayerIDCheck = EnsurePlayerID(engine());
  // The flag and the id are copied into the offer, so both must be loaded before this; changing
  // the members later does not reach a reading under way.
  EventReader::Sink sink =
      EventReader::offering(engine(), lines, parts, {kGiven, FBEventGiven, ClientPlayerIDCheck, FBEventBoxOBJ},
                            [&state = shared()](const EventFile::Reading& reading) {
                              // Runs for each usable line before its decision, so the shared state
                              // ends up with the values of the last line the event could use. It
                              // refers to the world's state, not to this component.
                              state.ServerPlayerIDCheck = reading.playerId;
                              state.ServerEventVersion = reading.version;
                            });
  startRoutine(EventReader::fetchAndRead(engine(), url, EventFile::Event::Social, kTypeName, std::move(sink)));
  if (EventID) {
    // The stored id could hold anything; a rich label must not read it as tags.
    const bool rich = dynamic_cast<RichText*>(EventID.get()) != nullptr;
    EventID->setText(engine().localization().term(
        "EVENT_ID_TEXT", {rich ? RichText::escape(ClientPlayerIDCheck) : ClientPlayerIDCheck}));
  }
}

void FBEventScript::CollectEventBtn() {
  // Draws 2, 3 or 4; the + 1 brings the largest gift into the range.
  RandomNum = engine().random().range(kMinGift, kMaxGift + 1);
  engine().store().setInt(kGiven, 1);
  setShown(NotificationBar, true);
  if (NotificationBarText)
    NotificationBarText->setText(engine().localization().term("SOCIAL_RECEIVED_TEXT", {std::to_string(RandomNum)}));
  CurrentKeys = Balances::add(engine().store(), Balances::kKeys, RandomNum);
  if (MainMenu) MainMenu->RefreshPoints();
  setShown(FBEventBoxOBJ, false);
  startRoutine(TurnOfNotification());
}

// The gift is paid and the flag stored before this starts, so cutting the wait short costs the
// player nothing.
Routine FBEventScript::TurnOfNotification() {
  co_await wait(kNotificationSeconds);
  setShown(NotificationBar, false);
}

// MainMenu is not declared, because onStart() finds it on the same object.
void FBEventScript::declare(Declaration<FBEventScript>& d) {
  d.field(UNVEIL_MEMBER(url));
  d.ref(UNVEIL_MEMBER(NotificationBar));
  d.ref(UNVEIL_MEMBER(NotificationBarText));
  d.ref(UNVEIL_MEMBER(FBEventBoxOBJ));
  d.ref(UNVEIL_MEMBER(EventID));
  d.op(UNVEIL_MEMBER(CollectEventBtn));
}

UNVEIL_REGISTER_COMPONENT(FBEventScript)

}  // namespace unveil::game
