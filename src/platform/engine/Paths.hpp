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
  // Where the installed resources would be for this executable (for messages).
  static std::string installedResources();
};

}  // namespace unveil
