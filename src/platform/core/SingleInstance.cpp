/*
 * Implements the world-dependent helpers behind the single-instance templates, so the header can
 * manage with forward declarations of the world, its objects and components.
 */
#include "platform/core/SingleInstance.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/log/Log.hpp"

namespace unveil::detail {

bool instanceQuitting(const World& world, std::string_view typeName) { return world.instanceQuitting(typeName); }

void markInstanceQuitting(World& world, std::string_view typeName) { world.markInstanceQuitting(typeName); }

std::vector<Component*> liveInstances(const World& world, std::string_view typeName) {
  return world.findComponentsByType(typeName, true);
}

bool inWorld(const Component& c, const World& world) { return &c.object().world() == &world; }

std::string objectNameOf(const Component& c) { return c.object().name(); }

Component& createInstanceObject(World& world, std::string_view typeName,
                                const std::function<Component&(ScreenObject&)>& add) {
  ScreenObject& object = world.createObject(std::string(typeName));
  // Marked before the component is added, because adding to a shown object runs its create and
  // enable hooks at once, and these should already see an object that survives scene changes.
  object.keepAcrossScenes();
  return add(object);
}

void logInstance(World& world, int level, const std::string& line) {
  if (level == 0)
    world.log().info(line);
  else if (level == 1)
    world.log().warning(line);
  else
    world.log().error(line);
}

}  // namespace unveil::detail
