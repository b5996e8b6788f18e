/*
 * Lets the player change comfort settings and see the result at once. Volumes, text size, contrast
 * and motion live in the engine's preferences, while the colour-blind and streak timer switches
 * are integers in the player store. Each button operation changes one value and then calls
 * Refresh, which reads all of them back and rewrites every label. The labels therefore hold no
 * state of their own, and a new setting needs its line in Refresh.
 */
#include "game/ui/AccessPanel.hpp"

#include <string>

#include "game/data/AccessKeys.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

// Just the value 1 means on; a key not yet stored reads as 0, so the colours start out normal.
bool AccessPanel::colourBlind(Engine& engine) { return engine.store().getInt(AccessKeys::ColourBlind, 0) == 1; }
bool AccessPanel::noStreakTimer(Engine& engine) { return engine.store().getInt(AccessKeys::NoStreakTimer, 0) == 1; }

void AccessPanel::MusicDown() {
  Preferences& p = engine().preferences();
  p.setMusicVolume(p.musicVolume() - Preferences::kVolumeStep);
  // The label gets its number from the preferences again, not from the sum above, so it shows what
  // the setter kept.
  Refresh();
}

void AccessPanel::MusicUp() {
  Preferences& p = engine().preferences();
  p.setMusicVolume(p.musicVolume() + Preferences::kVolumeStep);
  Refresh();
}

void AccessPanel::EffectsDown() {
  Preferences& p = engine().preferences();
  p.setEffectsVolume(p.effectsVolume() - Preferences::kVolumeStep);
  Refresh();
}

void AccessPanel::EffectsUp() {
  Preferences& p = engine().preferences();
  p.setEffectsVolume(p.effectsVolume() + Preferences::kVolumeStep);
  Refresh();
}

void AccessPanel::NextTextSize() {
  engine().preferences().nextTextSize();
  Refresh();
}

void AccessPanel::ToggleContrast() {
  Preferences& p = engine().preferences();
  p.setHighContrast(!p.highContrast());
  Refresh();
}

void AccessPanel::ToggleReduceMotion() {
  Preferences& p = engine().preferences();
  p.setReduceMotion(!p.reduceMotion());
  Refresh();
}

void AccessPanel::ToggleColourBlind() { toggle(AccessKeys::ColourBlind); }
// The stored flag means the opposite of what the label says: going from 0 to 1 hides the timer and
// turns the label from on to off.
void AccessPanel::ToggleStreakTimer() { toggle(AccessKeys::NoStreakTimer); }

void AccessPanel::toggle(std::string_view key) {
  PlayerStore& store = engine().store();
  // Anything but 1 counts as off and becomes 1, so the first press on a key without a value
  // switches it on.
  store.setInt(key, store.getInt(key, 0) == 1 ? 0 : 1);
  Refresh();
}

void AccessPanel::Refresh() {
  const Preferences& p = engine().preferences();
  showPercent(MusicValue.get(), p.musicVolume());
  showPercent(EffectsValue.get(), p.effectsVolume());
  showPercent(TextSizeValue.get(), p.textSize());
  showSwitch(ContrastValue.get(), p.highContrast());
  showSwitch(ColourBlindValue.get(), colourBlind(engine()));
  showSwitch(MotionValue.get(), p.reduceMotion());
  // The switch reads as "the timer is shown": on unless the player turned it off.
  showSwitch(StreakTimerValue.get(), !noStreakTimer(engine()));
}

void AccessPanel::showSwitch(Text* label, bool on) {
  // A label that is not linked is skipped, so a page may leave out some of the values.
  if (label) label->setText(services().localization().term(on ? "ACCESS_ON_TEXT" : "ACCESS_OFF_TEXT"));
}

void AccessPanel::showPercent(Text* label, int percent) {
  if (label) label->setText(services().localization().term("ACCESS_PERCENT_TEXT", {std::to_string(percent)}));
}

void AccessPanel::declare(Declaration<AccessPanel>& d) {
  d.ref(UNVEIL_MEMBER(MusicValue));
  d.ref(UNVEIL_MEMBER(EffectsValue));
  d.ref(UNVEIL_MEMBER(TextSizeValue));
  d.ref(UNVEIL_MEMBER(ContrastValue));
  d.ref(UNVEIL_MEMBER(ColourBlindValue));
  d.ref(UNVEIL_MEMBER(MotionValue));
  d.ref(UNVEIL_MEMBER(StreakTimerValue));
  d.op(UNVEIL_MEMBER(MusicDown));
  d.op(UNVEIL_MEMBER(MusicUp));
  d.op(UNVEIL_MEMBER(EffectsDown));
  d.op(UNVEIL_MEMBER(EffectsUp));
  d.op(UNVEIL_MEMBER(NextTextSize));
  d.op(UNVEIL_MEMBER(ToggleContrast));
  d.op(UNVEIL_MEMBER(ToggleColourBlind));
  d.op(UNVEIL_MEMBER(ToggleReduceMotion));
  d.op(UNVEIL_MEMBER(ToggleStreakTimer));
  d.op(UNVEIL_MEMBER(Refresh));
}

UNVEIL_REGISTER_COMPONENT(AccessPanel)

}  // namespace unveil::game
