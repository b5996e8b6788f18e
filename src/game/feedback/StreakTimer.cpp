/*
 * Recomputes the countdown from the series' own fields on enabling and in every late update,
 * keeping no time of its own. The label is hidden and emptied whenever no limited window is open.
 */
#include "game/feedback/StreakTimer.hpp"

#include <cmath>
#include <string>

#include "game/feedback/KillSeriesManager.hpp"
#include "game/ui/AccessPanel.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

bool StreakTimer::showing() const { return label && label->object().activeSelf() && !label->text().empty(); }

void StreakTimer::show() {
  if (!label) return;
  double left = 0;
  const KillSeriesManager* s = series.get();
  if (s && s->currentSeries > 0 && s->timeAvaliableForNext < KillSeriesManager::kEndless &&
      !AccessPanel::noStreakTimer(engine())) {
    // An answer at 100 s with a 20 s window leaves 7.7 s at 112.3 s, shown as 8. At 120 s nothing
    // is left and the label goes, just when Answered stops accepting the streak.
    left = static_cast<double>(s->lastAnswerTime) + s->timeAvaliableForNext - engine().clock().time;
  }
  const bool on = left > 0;
  label->object().setActive(on);
  if (on) {
    const std::string seconds = std::to_string(static_cast<long long>(std::ceil(left)));
    label->setText(services().localization().term("STREAK_TIMER_TEXT", {seconds}));
  } else {
    label->setText({});
  }
}

void StreakTimer::declare(Declaration<StreakTimer>& d) {
  d.ref(UNVEIL_MEMBER(series));
  d.ref(UNVEIL_MEMBER(label));
}

UNVEIL_REGISTER_COMPONENT(StreakTimer)

}  // namespace unveil::game
