/*
 * Shows messages in one shared window and takes them down again by a delayed routine. The static
 * calls look up the live instance, stop the earlier message's hide, show the new text and start a
 * fresh hide. messageHide_ holds the id of the hide begun by ShowMessage, which is how a later
 * message or HideNotification can stop it; the transient forms share show and startHide but do not
 * record an id.
 */
#include "game/ui/ShopManager.hpp"

#include <utility>

#include "game/ui/DelayedHide.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game {

void ShopManager::onCreate() {
  if (errorWindow) errorWindow->setActive(false);
}

void ShopManager::ShowMessage(World& world, const std::string& text) {
  ShopManager* shop = instance(world).get();
  if (!shop || !shop->errorWindow) return;
  shop->stopMessageHide();
  shop->show(text);
  // The id outlives this call so that stopMessageHide can find the routine; the empty function
  // means nobody is told when the hide is done.
  shop->messageHide_ = shop->startHide(shop->messageSeconds, {});
}

void ShopManager::ShowTerm(World& world, std::string_view term, std::initializer_list<std::string_view> values) {
  ShopManager* shop = instance(world).get();
  // Checked here as well as in ShowMessage, because the term is looked up through this instance's
  // engine.
  if (!shop) return;
  // A translation is plain text; on the rich label it must not read as markup.
  ShowMessage(world, RichText::escape(shop->engine().localization().term(term, values)));
}

void ShopManager::Dismiss(World& world) {
  ShopManager* shop = instance(world).get();
  // With the window already hidden nothing is touched, so the label keeps its text.
  if (shop && shop->errorWindow && shop->errorWindow->activeSelf()) shop->HideNotification();
}

// A result replaced or closed before its time is up: its hide must not cut the next message
// short, and a fade it had begun must not leave the panel see-through.
void ShopManager::stopMessageHide() {
  if (messageHide_ == 0) return;
  // The id is not zeroed when a hide ends by itself, so it may name a finished routine; the
  // panel's tweens and colour are then left alone.
  if (isRoutineRunning(messageHide_) && panel) {
    // The tweens go before the colour is set, or a fade under way would write over it.
    object().world().tweens().cancelOwnedBy(*panel);
    panel->setColor(Color{1, 1, 1, 1});
  }
  stopRoutine(messageHide_);
  messageHide_ = 0;
}

void ShopManager::show(const std::string& text) {
  if (!errorWindow) return;
  if (messageText) messageText->setText(text);
  errorWindow->setActive(true);
}

RoutineId ShopManager::startHide(float timeSec, std::function<void()> completed) {
  return startRoutine(DelayedHide::hideAfterDelay(timeSec, errorWindow, panel, std::move(completed)));
}

void ShopManager::ShowTransiantNotification_Text(const std::string& message, float timeSec,
                                                 std::function<void()> completed) {
  show(message);
  startHide(timeSec, std::move(completed));
}

void ShopManager::ShowTransiantNotification(const std::string& term, float timeSec, std::function<void()> completed) {
  ShowTransiantNotification(term, "", timeSec, std::move(completed));
}

void ShopManager::ShowTransiantNotification(const std::string& term, const std::string& message, float timeSec,
                                            std::function<void()> completed) {
  // A translation is plain text; on the rich label it must not read as markup.
  std::string text = RichText::escape(engine().localization().term(term));
  // Only the term's text is escaped; the message is joined as given, so its caller escapes it
  // where needed. An empty one adds no line break.
  if (!message.empty()) text += "\n" + message;
  show(text);
  startHide(timeSec, std::move(completed));
}

void ShopManager::ShowNotification(const std::string& term) {
  (void)term;  // the window shows what its label already holds
  if (errorWindow) errorWindow->setActive(true);
}

void ShopManager::HideNotification() {
  stopMessageHide();
  if (messageText) messageText->setText(" ");
  if (errorWindow) errorWindow->setActive(false);
}

void ShopManager::declare(Declaration<ShopManager>& d) {
  d.ref(UNVEIL_MEMBER(errorWindow));
  d.ref(UNVEIL_MEMBER(panel));
  d.ref(UNVEIL_MEMBER(messageText));
  d.field(UNVEIL_MEMBER(messageSeconds)).range(1, 10);
  // Goes through the static form, so the text lands in the live instance's window, which need not
  // be this component's.
  d.op("ShowMessage", [](Self& self, const std::string& text) { ShowMessage(self.engine().world(), text); });
  d.op("ShowTransiantNotification_Text", [](Self& self, const std::string& message, float timeSec) {
    self.ShowTransiantNotification_Text(message, timeSec);
  });
  d.op("ShowTransiantNotification",
       [](Self& self, const std::string& term, float timeSec) { self.ShowTransiantNotification(term, timeSec); });
  d.op(UNVEIL_MEMBER(ShowNotification));
  d.op(UNVEIL_MEMBER(HideNotification));
}

UNVEIL_REGISTER_COMPONENT(ShopManager)

}  // namespace unveil::game
