#pragma once

namespace unveil {
class ComponentRegistry;
}

namespace unveil::game {

// Every component class of the game, so that scene files, `--set`, the driver's `call` and the
// content checker know them by name.
void registerGameComponents(ComponentRegistry& registry);

}  // namespace unveil::game
