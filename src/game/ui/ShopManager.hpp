#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class Image;
class RichText;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

// The message window both lines of the game post money and shop messages to. The last one
// created is `instance`; `ShowMessage` and every other caller go through it, and with no live
// window the calls do nothing.
//
// `errorWindow`, its `panel` (the Image that fades out) and the `messageText` label on it must be
// set before the component is created (pass them to the constructor, or wire them while the
// object is hidden): creation hides the window. Put this
// component on an object that stays shown (not on `errorWindow` itself), since hiding its object
// would end the delayed hides.
//
// A message never stands in the way for long: a tap on it closes it (the scene binds the panel's
// press to HideNotification), `Dismiss` closes it when the panel it was about goes or another
// popup comes, and `ShowMessage` (a result: an exchange, a purchase, a reward) goes by itself
// after `messageSeconds`. Nothing this window shows asks for a decision.
//
// Texts are shown as rich text: a caller that shows text from a player or a server escapes it
// with RichText::escape first.
class ShopManager : public Component {
  UNVEIL_COMPONENT(ShopManager)
  UNVEIL_SINGLE_INSTANCE(instance, LastCreatedWins)

 public:
  ShopManager() = default;
  ShopManager(Ref<ScreenObject> window, Ref<Image> fading, Ref<RichText> label)
      : errorWindow(std::move(window)), panel(std::move(fading)), messageText(std::move(label)) {}

  Ref<ScreenObject> errorWindow;
  Ref<Image> panel;
  Ref<RichText> messageText;
  // How long a result message stays up, in seconds of game time.
  float messageSeconds = 4;

  // Shows `text` in the window for `messageSeconds` (a newer message gets its own full time),
  // then fades the panel out as the transient forms do.
  static void ShowMessage(World& world, const std::string& text);
  // The same with a term of the terms table in the interface language, its placeholders
  // filled with `values`.
  static void ShowTerm(World& world, std::string_view term, std::initializer_list<std::string_view> values = {});
  // Closes the message on screen, if any: its panel closed or another popup opened.
  static void Dismiss(World& world);
  // Shows `message` for `timeSec`, then fades the panel out in 0.1 s and calls `completed`.
  void ShowTransiantNotification_Text(const std::string& message, float timeSec, std::function<void()> completed = {});
  // Shows the localization term's text in the current interface language for `timeSec`
  // (followed by `message` on a new line when one is given), then hides as above.
  void ShowTransiantNotification(const std::string& term, float timeSec, std::function<void()> completed = {});
  void ShowTransiantNotification(const std::string& term, const std::string& message, float timeSec,
                                 std::function<void()> completed = {});
  // Shows the window with the text it already holds.
  void ShowNotification(const std::string& term);
  // Hides at once; the label is left holding one space.
  void HideNotification();

 protected:
  void onCreate() override;

 private:
  void show(const std::string& text);
  RoutineId startHide(float timeSec, std::function<void()> completed);
  void stopMessageHide();

  RoutineId messageHide_ = 0;  // 0: none
};

}  // namespace unveil::game
