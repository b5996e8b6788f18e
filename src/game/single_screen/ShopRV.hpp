#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil::game {

class GameController;

// The timed deal of the single-screen game: a drawn amount of IP traded for keys at five IP a
// key, on a panel with a countdown. The deal's state and labels are the controller's fields
// (randomIP, randomTimer, isShopRVOpen, RVShopCanvas, shopRV*Text); this component runs the
// deal's operations on them and the countdown every frame after the frame's other work. Put it
// on an object that stays shown (the controller's), not on the panel it hides.
class ShopRV : public Component {
  UNVEIL_COMPONENT(ShopRV)

 public:
  // Asks for a frame at each visible change of the deal's countdown.
  ShopRV() { setPace(Pace::OnChange); }
  static constexpr int kIPPerKey = 5;
  static constexpr float kMessageSeconds = 2;
  static constexpr std::string_view kNotEnoughIPTerm = "NOT_ENOUGH_IP_DEAL_TEXT";
  // "44 Seconds": the countdown as each language writes it.
  static constexpr std::string_view kSecondsLeftTerm = "SECONDS_LEFT_TEXT";

  Ref<GameController> gameController;

  // Draws a price and a duration for the next deal.
  void ShuffleIP();
  // Shows the panel with the drawn deal and starts the countdown.
  void OpenShopRV();
  // Hides the panel; the countdown goes on.
  void CloseShopRV();
  // Trades the price for its keys when the stored IP covers it.
  void AcceptDeal();

  // What the timer label shows for `secondsLeft`: the seconds part of the time, two digits,
  // then the word for seconds of the interface language.
  static std::string timerText(float secondsLeft, std::string_view secondsWord = "Seconds");
  // The seconds of the countdown, two digits ("05").
  static std::string timerDigits(float secondsLeft);

 protected:
  void lateUpdate() override;

 private:
  int storedIP() const;
  void countdown(float seconds);
};

}  // namespace unveil::game
