#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"

namespace unveil {

class Settings;

// The folder of the shipped resources (see Paths::shippedResources); empty when missing.
std::string shippedResourcesDir();

// The shipped settings, then the --settings file in their place and every --set on top.
// Returns null and prints each problem to `err` when any is wrong.
std::shared_ptr<const Settings> loadSettings(const CommandLine& cl, const std::string& resourcesDir, std::ostream& err);

// The exit status of a copy of the game started on a player store that another running copy holds.
inline constexpr int kStoreInUseStatus = 3;

// Runs the game as the command line asks; returns the exit status.
int runApp(const CommandLine& cl);

}  // namespace unveil
