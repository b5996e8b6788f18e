#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace unveil {

class World;

namespace detail {
// The entry of `type` in the world's table of run-long values; empty until first used.
std::shared_ptr<void>& worldStateEntry(World& world, std::type_index type);
}  // namespace detail

// The one T the world keeps for its whole run (made as T{} on first use, kept across scene
// loads, dropped with the world). A class's single-instance slot and its class-wide fields live
// here, so a second world in the process (a second engine) has its own.
template <class T>
T& worldState(World& world) {
  std::shared_ptr<void>& held = detail::worldStateEntry(world, std::type_index(typeid(T)));
  if (!held) held = std::make_shared<T>();
  return *static_cast<T*>(held.get());
}

}  // namespace unveil
