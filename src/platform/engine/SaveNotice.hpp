#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/store/PlayerStore.hpp"

namespace unveil {

class DrawList;
class Localization;
class TextEngine;
struct TextBlock;

// What the player is told about their saved game, over whatever scene is on screen: a band across
// the top of the screen that the engine draws last, in the interface language (the terms table's
// SAVE_* texts). It takes the touches of nothing, so the game plays on under it.
// - That saving fails (read-only, disk full, failing writes) stays as long as it lasts.
// - "Saved again" goes by itself after kSavedAgainSeconds.
// - What became of the file at the start (set aside, not opened) goes after kOpeningSeconds.
// - That the last write before closing failed is the window's last word.
// Times are the frames' real seconds, so the driven clock runs them in tests.
class SaveNotice {
 public:
  static constexpr double kSavedAgainSeconds = 4;
  static constexpr double kOpeningSeconds = 10;

  explicit SaveNotice(const Localization& terms) : terms_(terms) {}
  ~SaveNotice();
  SaveNotice(const SaveNotice&) = delete;
  SaveNotice& operator=(const SaveNotice&) = delete;

  // Takes what the store has not told yet, and lets the shown words' time pass.
  void update(PlayerStore& store, double realSeconds);
  // The last write before closing failed: what was played since is lost.
  void showLostAtClosing();

  bool shown() const { return !notices_.empty(); }
  // Real seconds until the shown words go by themselves; infinity when none will.
  double secondsLeft() const;
  // The words shown, in the current language, one line a notice; empty when none.
  std::string text() const;
  // Puts the band on top of the frame (nothing when none is shown).
  void draw(DrawList& list, TextEngine& engine, float screenWidth);

  // A band of `words` across the top of the frame, the look of the saved game's notices, for
  // anything else the engine tells over the scene. `laidOut` keeps the layout between frames.
  struct Band {
    std::string text;
    std::shared_ptr<const TextBlock> block;
    float width = 0;  // the screen's width it was laid out for
  };
  // Across the top of a screen `screenWidth` wide.
  static void drawBand(DrawList& list, TextEngine& engine, const std::string& words, Band& laidOut, float screenWidth);

 private:
  const Localization& terms_;
  std::vector<StoreNotice> notices_;
  bool lostAtClosing_ = false;
  double remaining_ = 0;  // seconds left; below zero: for as long as it lasts
  Band laidOut_;
};

}  // namespace unveil
