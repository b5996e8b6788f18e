#pragma once

namespace unveil {

class ComponentRegistry;

// The platform's own components (controls, labels, pictures, audio sources…), so that scene
// files can use them like the game's.
void registerPlatformComponents(ComponentRegistry& registry);

}  // namespace unveil
