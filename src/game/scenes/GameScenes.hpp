#pragma once

#include <string>
#include <vector>

namespace unveil {
class Engine;
class World;
}

namespace unveil::game {

// Registers the game's component classes and the scenes named in the build list ([Build] scenes
// in the settings), in its order. False, with every problem in `errors`, when a scene cannot be
// read: the game does not start then.
bool registerGameScenes(Engine& engine, std::vector<std::string>& errors);

void buildBootScene(World& world);
// Stands at index 1 until the game's own screens take its place.
void buildPlaceholderScene(World& world);

}  // namespace unveil::game
