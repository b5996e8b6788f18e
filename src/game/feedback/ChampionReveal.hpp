#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class CanvasGroup;
class RichText;
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

// Says who the champion was once a level is over (solved or skipped): a line with the name in
// the player's interface language fades in on `plate`, stays as long as the answer banner does
// and fades away. It is a label of its own beside the banner, so the banner's art can change
// without it. Under the name, the champion's legend line in the same language comes and goes with
// it on `legendPanel` (a child of the plate); a champion without one in that language shows the
// name alone. A new reveal cuts the running one short.
class ChampionReveal : public Component {
  UNVEIL_COMPONENT(ChampionReveal)

 public:
  // The line after a right answer and after a skip; {0} is the champion's name.
  static constexpr std::string_view kRightTerm = "CHAMPION_RIGHT_TEXT";
  static constexpr std::string_view kSkippedTerm = "CHAMPION_SKIPPED_TEXT";

  // Shown while a reveal runs, its transparency group fading it; a child of this object (which
  // stays shown, so the reveal can run).
  Ref<CanvasGroup> plate;
  Ref<RichText> nameText;
  // Shown with the name when the champion has a legend line in the interface language.
  Ref<ScreenObject> legendPanel;
  Ref<Text> legendText;
  // The answer banner's timing: the line comes with the banner's picture and goes with it.
  float leadIn = 0.25f;
  float fade = 0.5f;
  // Counted from the start of the fade in.
  float hold = 2.0f;

  // `fields`: the question line of the level that is over. Nothing is shown for a line without
  // a name.
  void Reveal(const std::vector<std::string>& fields, std::string_view term);
  // What the line shows, or "" when no reveal is running.
  std::string shownText() const;
  // The legend line the reveal shows, or "" when none is shown.
  std::string shownLegend() const;

 protected:
  void onStart() override;
  // Hiding the reveal's object ends a running reveal; it is left hidden, not half faded.
  void onDisable() override;

 private:
  Routine run();
  void hide();
  void showLegend(int imageId);

  RoutineId running_ = 0;
};

}  // namespace unveil::game
