#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace unveil {

class World;

namespace detail {
// The world's value of `type`, made by `make` on first use; the world keeps it (any thread may ask).
void* worldStateEntry(World& world, std::type_index type, std::shared_ptr<void> (*make)());
}  // namespace detail

// The one T the world keeps for its whole run (made as T{} on first use, kept across scene
// loads, dropped with the world). A class's single-instance slot and its class-wide fields live
// here, so a second world in the process (a second engine) has its own.
template <class T>
T& worldState(World& world) {
  void* held = detail::worldStateEntry(world, std::type_index(typeid(T)),
                                       []() -> std::shared_ptr<void> { return std::make_shared<T>(); });
  return *static_cast<T*>(held);
}

}  // namespace unveil
