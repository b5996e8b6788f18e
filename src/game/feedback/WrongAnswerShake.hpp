#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Tween.hpp"

namespace unveil {
class Image;
class Text;
}  // namespace unveil

namespace unveil::game {

// What a wrong answer looks like on the answer field it sits on: the field swings from side to
// side, less with every swing, and comes to rest where it was, while a tint over it flashes up
// and fades. Both run on the game clock. A new wrong answer starts both again from the rest.
class WrongAnswerShake : public Component {
  UNVEIL_COMPONENT(WrongAnswerShake)

 public:
  // The tint over the field, transparent at rest.
  Ref<Image> flash;
  // With colour-blind colours, a mark that comes and goes with the tint, so the answer is told
  // wrong by a shape as well as by a colour (also when less motion leaves the field still).
  Ref<Text> mark;
  // How far the first swing goes, in design pixels, and how long the shake lasts.
  float distance = 28;
  float seconds = 0.45f;
  // Side-to-side swings in that time.
  int swings = 4;
  // The tint's strongest alpha, reached quickly and then faded out over the rest of the shake.
  float flashAlpha = 0.55f;
  float flashRise = 0.08f;
  // The tint's colour with colour-blind colours on (an orange that no eye mistakes for a right
  // answer's green); otherwise the flash keeps the colour the scene gave it.
  Color colourBlindFlash = Color::rgba8(0xe6, 0x9f, 0x00);

  void Play();
  bool playing() const;

 protected:
  // A shake cut short by a hidden or destroyed field leaves it at rest.
  void onDisable() override;

 private:
  void settle();

  Vec2 rest_{};
  bool designedKept_ = false;
  Color designed_{};
  TweenId shake_ = 0;
};

}  // namespace unveil::game
