/*
 * Runs calls written as text against live components. runCall checks the call against the
 * registry, picks a target by path, by the class's single instance or as the one live component,
 * and hands the argument words to the declared operation. bindCall wraps this in an action that
 * looks the target up afresh at each press.
 */
#include "platform/scene/SceneCalls.hpp"

#include "platform/core/World.hpp"
#include "platform/log/Log.hpp"
#include "platform/log/Printable.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace unveil {

namespace detail {

// The caller's own object is asked before the world, so one path can mean different objects for
// different callers.
ScreenObject* findObjectForCall(Component& self, const std::string& path) {
  if (ScreenObject* inside = self.object().findPath(path)) return inside;
  return self.object().world().findPath(path, true);
}

}  // namespace detail

bool runCall(World& world, const ComponentRegistry& registry, const CallSpec& call, std::string& error) {
  // This has to come first: the code below reads args[0] and follows the results of find and
  // operation without testing them, which holds only for a call that passed.
  if (!checkCallSpec(call, registry, error)) return false;
  if (call.className == "Object") {
    ScreenObject* o = world.findPath(call.path, true);
    if (!o) return (error = "no object " + call.path, false);
    o->setActive(call.args[0] == "true");
    return true;
  }
  Component* target = nullptr;
  if (!call.path.empty()) {
    ScreenObject* o = world.findPath(call.path, true);
    if (!o) return (error = "no object " + call.path, false);
    const ClassDeclaration* d = registry.find(call.className);
    for (Component* c : o->components()) {
      if (d->isInstance(*c)) {
        target = c;
        break;
      }
    }
    if (!target) return (error = call.path + " has no " + call.className, false);
  } else if (const ClassDeclaration* d = registry.find(call.className); d->singleInstance) {
    // The class's one instance, found or made as its own code would reach it.
    target = d->singleInstance(world);
    if (!target) return (error = "no " + call.className + " is handed out any more (the game is quitting)", false);
  } else {
    auto live = world.findComponentsByType(call.className, true);
    if (live.size() != 1) {
      return (error = std::to_string(live.size()) + " live " + call.className + " components (need one; name its path)",
              false);
    }
    target = live.front();
  }
  const OperationDeclaration* op = registry.find(call.className)->operation(call.operation);
  if (!op->call(*target, call.args, error)) {
    error = call.className + "." + call.operation + ": " + error;
    return false;
  }
  return true;
}

std::function<void()> bindCall(World& world, const ComponentRegistry& registry, CallSpec call, Log& log) {
  // World, registry and log are held by reference and must outlive the action.
  return [&world, &registry, &log, call = std::move(call)] {
    std::string error;
    if (!runCall(world, registry, call, error)) log.warning("a control's call did not run: " + printable(error));
  };
}

}  // namespace unveil
