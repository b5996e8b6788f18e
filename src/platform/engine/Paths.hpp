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
};

}  // namespace unveil
