#pragma once

#include <string>
#include <vector>

namespace unveil {
class Engine;
}

namespace unveil::game {

// Registers the scenes named in the build list ([Build] scenes in the settings), in its order,
// each read from its scene file (scenes/<Name>.toml in the resources). False, with every
// problem in `errors`, when a scene file is missing or broken: the game does not start then.
bool registerGameScenes(Engine& engine, std::vector<std::string>& errors);

}  // namespace unveil::game
