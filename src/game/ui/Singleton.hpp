#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/SingleInstance.hpp"

namespace unveil {
class World;
}

namespace unveil::game {

// The base of the service components every screen reaches without a scene reference (the music
// manager, the analytics hooks). A derived class T names its slot with
// UNVEIL_SINGLE_INSTANCE(_instance, FoundOrCreated); `Instance` then finds the one T in the loaded
// scenes or makes one that survives scene changes. Once any T has been destroyed (as when the game
// shuts down) it hands out nothing, so every caller checks what it gets:
//   if (AudioManager* audio = AudioManager::Instance(engine().world())) audio->PlayEffect(clip);
template <class T>
class Singleton : public Component {
 public:
  static T* Instance(World& world) { return findOrCreateInstance<T>(world); }
};

}  // namespace unveil::game
