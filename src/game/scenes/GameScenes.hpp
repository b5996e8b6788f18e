#pragma once

namespace unveil {
class World;
}

namespace unveil::game {

// Registers the scenes named in the build list ([Build] scenes in the settings), in its order.
void registerGameScenes(World& world);

void buildBootScene(World& world);
// Stands at index 1 until the game's own screens take its place.
void buildPlaceholderScene(World& world);

}  // namespace unveil::game
