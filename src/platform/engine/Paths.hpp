#pragma once

#include <string>

namespace unveil {

// Where the platform keeps things on this device.
struct Paths {
  // The folder of the running executable, ending in '/'; empty when unknown.
  static std::string executableDir();
  // The user's writable folder for this game (created when missing), ending in '/'; empty
  // when the platform has none.
  static std::string prefDir(const char* organisation, const char* game);
  // The game's shipped resources: the installed folder found from the executable's own place
  // (so an installed tree can be moved anywhere), or the source tree's when the executable
  // runs from its build tree. Empty when neither holds them: an installed game never reads
  // a build machine's folders.
  static std::string shippedResources();
  // Where a file the player keeps goes (a backup of their progress): the desktop's documents
  // folder, else its downloads folder (the XDG user folders, as user-dirs.dirs names them, or
  // ~/Documents and ~/Downloads when they exist), else the home folder. Empty when there is no home.
  static std::string userFilesDir();
  // Where the installed resources would be for this executable (for messages).
  static std::string installedResources();
};

}  // namespace unveil
