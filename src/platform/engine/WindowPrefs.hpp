#pragma once

#include <optional>
#include <string>

namespace unveil {

class Log;

// The window as the player left it, and how the game behaves behind other windows: kept in the
// platform's own settings file in the pref path (beside the interface language), not in the
// player store, since they belong to this desktop, not to the player's progress that a save
// file carries to another machine.
struct WindowPrefs {
  std::optional<int> width;
  std::optional<int> height;
  std::optional<int> x;  // the window's top-left on the desktop, in points
  std::optional<int> y;
  bool fullscreen = false;
  // The music and sounds go on while the window is minimised or not in focus.
  bool backgroundSound = false;

  static constexpr int kMinSide = 240;
  static constexpr int kMaxSide = 16384;
  static constexpr int kMaxOffset = 65536;

  // Reads the `[window]` table of the file; what is missing, out of range or unreadable is left
  // unset (and logged once), so a damaged file opens the window as a first start would.
  static WindowPrefs read(const std::string& file, Log& log);
  // Writes the `[window]` table, keeping the file's other settings; false when it could not.
  bool write(const std::string& file, Log& log) const;
};

}  // namespace unveil
