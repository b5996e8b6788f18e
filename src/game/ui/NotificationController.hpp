#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

// A notification bar (the registration screen's): shown with a localization term's text, for a
// while and then faded out, or hidden at once. The bar's own Image is what fades. The one that
// started last is `Instance`. Put it on an object that stays shown, not on the bar itself.
class NotificationController : public Component {
  UNVEIL_COMPONENT(NotificationController)
  UNVEIL_SINGLE_INSTANCE(Instance, LastStartedWins)

 public:
  Ref<ScreenObject> NotificationBar;
  Ref<Text> NotificationText;

  // Shows the bar with the term's text in the current interface language.
  void ShowNotification(const std::string& term);
  // The same for `timeSec`, then a 0.1 s fade, the bar hidden and `completed` called.
  void ShowTransiantNotification(const std::string& term, float timeSec, std::function<void()> completed = {});
  // As above with `message` on a new line after the term's text when it is not empty.
  void ShowTransiantNotification(const std::string& term, const std::string& message, float timeSec,
                                 std::function<void()> completed = {});
  // Empties the text and hides the bar at once; a running delayed hide goes on.
  void HideNotification();

 protected:
  void onStart() override;

 private:
  void show(const std::string& term, const std::string& message);
};

}  // namespace unveil::game
