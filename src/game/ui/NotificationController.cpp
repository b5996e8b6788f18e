/*
 * Shows a translated message on a bar, either until it is hidden or for a set time. The public
 * calls that show something end in show, which fills the text before it makes the bar visible. The
 * timed ones then hand the bar, its Image and the callback to a DelayedHide routine that runs on
 * this component.
 */
#include "game/ui/NotificationController.hpp"

#include <utility>

#include "game/ui/DelayedHide.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

void NotificationController::onStart() {
  // A bar left visible in the scene is hidden until the first message.
  if (NotificationBar) NotificationBar->setActive(false);
}

// The bar says what the term means in the player's language, so the caller's message is seen.
void NotificationController::show(const std::string& term, const std::string& message) {
  if (!NotificationBar) return;
  // The text label is optional: without it the bar still appears.
  if (NotificationText) {
    std::string text = engine().localization().term(term);
    // The message is added as given, without a lookup; an empty one adds no blank line.
    if (!message.empty()) text += "\n" + message;
    NotificationText->setText(std::move(text));
  }
  NotificationBar->setActive(true);
}

void NotificationController::ShowNotification(const std::string& term) { show(term, ""); }

void NotificationController::ShowTransiantNotification(const std::string& term, float timeSec,
                                                       std::function<void()> completed) {
  // The empty message selects the longer overload, which does the work for both.
  ShowTransiantNotification(term, "", timeSec, std::move(completed));
}

void NotificationController::ShowTransiantNotification(const std::string& term, const std::string& message,
                                                       float timeSec, std::function<void()> completed) {
  show(term, message);
  Ref<Image> image = NotificationBar ? NotificationBar->get<Image>() : nullptr;
  // The routine outlives this call, so the callback is moved into it.
  startRoutine(DelayedHide::hideAfterDelay(timeSec, NotificationBar, image, std::move(completed)));
}

void NotificationController::HideNotification() {
  if (NotificationText) NotificationText->setText("");
  if (NotificationBar) NotificationBar->setActive(false);
}

void NotificationController::declare(Declaration<NotificationController>& d) {
  d.ref(UNVEIL_MEMBER(NotificationBar));
  d.ref(UNVEIL_MEMBER(NotificationText));
  d.op(UNVEIL_MEMBER(ShowNotification));
  d.op("ShowTransiantNotification",
       [](Self& self, const std::string& term, float timeSec) { self.ShowTransiantNotification(term, timeSec); });
  d.op(UNVEIL_MEMBER(HideNotification));
}

UNVEIL_REGISTER_COMPONENT(NotificationController)

}  // namespace unveil::game
