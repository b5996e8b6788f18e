/*
 * Shows a champion's name, and a legend when there is one, on a plate that fades in, stays and
 * fades out. Reveal fills the texts while the plate is hidden and starts the run routine, which
 * then works the plate by time. running_ ties the two together: it is set from Reveal until run
 * ends or the component is disabled, and while it is zero the queries for the text on show return
 * nothing.
 */
#include "game/feedback/ChampionReveal.hpp"

#include "game/data/ChampionName.hpp"
#include "game/data/DataReader.hpp"
#include "game/data/LegendTable.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiTweens.hpp"

namespace unveil::game {

void ChampionReveal::onStart() { hide(); }

void ChampionReveal::onDisable() {
  if (running_ == 0) return;
  running_ = 0;
  hide();
}

void ChampionReveal::hide() {
  if (!plate) return;
  // A fade still under way could change the alpha again after it is set to 0, so it is cancelled
  // first.
  engine().world().tweens().cancelOwnedBy(*plate);
  plate->setAlpha(0);
  plate->object().setActive(false);
}

void ChampionReveal::Reveal(const std::vector<std::string>& fields, std::string_view term) {
  const std::string name = ChampionName::in(fields, engine().localization().currentLanguage());
  if (name.empty()) return;
  // Left running, the older routine would work the same plate and hide it too soon.
  if (running_ != 0) stopRoutine(running_);
  running_ = 0;
  hide();
  // The question file may come from an overlay folder: its names are shown as written.
  if (nameText) nameText->setText(RichText::escape(engine().localization().term(term, {name})));
  showLegend(DataReader::ImageIdOrZero(fields));
  running_ = startRoutine(run());
}

void ChampionReveal::showLegend(int imageId) {
  if (!legendPanel) return;
  // Stays empty for an id of 0 or less or when legendText is missing, so a legend found also means
  // legendText can be used below.
  std::optional<std::string> legend;
  if (imageId > 0 && legendText) {
    Engine& e = engine();
    legend =
        LegendTable::Of(e.resources(), e.log(), LegendTable::kLegendFile, imageId, e.localization().currentLanguage());
  }
  // The file may come from an overlay folder: its text is shown as written, never as markup.
  if (legend) legendText->setPlainText(*legend);
  legendPanel->setActive(legend.has_value());
}

std::string ChampionReveal::shownLegend() const {
  if (running_ == 0 || !legendPanel || !legendPanel->activeSelf() || !legendText) return {};
  return legendText->text();
}

// Gives the name from Reveal on, so also during the lead-in, before run has shown the plate.
std::string ChampionReveal::shownText() const {
  if (running_ == 0 || !nameText) return {};
  return nameText->visibleText();
}

// The tweens are not awaited, so hold counts from the start of the fade-in. With leadIn 1, fade
// 0.5 and hold 3, the plate fades in from 1 to 1.5, fades out from 4 to 4.5 and is then hidden.
Routine ChampionReveal::run() {
  co_await wait(leadIn);
  if (plate) {
    plate->object().setActive(true);
    tweenAlpha(*plate, 1, fade);
  }
  co_await wait(hold);
  if (plate) tweenAlpha(*plate, 0, fade);
  co_await wait(fade);
  hide();
  running_ = 0;
}

void ChampionReveal::declare(Declaration<ChampionReveal>& d) {
  d.ref(UNVEIL_MEMBER(plate));
  d.ref(UNVEIL_MEMBER(nameText));
  d.ref(UNVEIL_MEMBER(legendPanel));
  d.ref(UNVEIL_MEMBER(legendText));
  d.field(UNVEIL_MEMBER(leadIn)).range(0, 10);
  d.field(UNVEIL_MEMBER(fade)).range(0, 10);
  d.field(UNVEIL_MEMBER(hold)).range(0, 30);
}

UNVEIL_REGISTER_COMPONENT(ChampionReveal)

}  // namespace unveil::game
