#pragma once

#include <functional>
#include <string>

#include "platform/scene/SceneFile.hpp"

namespace unveil {

class ComponentRegistry;
class Log;
class World;

// Runs one call ("[PATH:]Class.Operation ARG…"): on the component of that class at the path,
// or, without a path, on the one live component of that class (for a class whose instance is
// found or created on use, the one its own code reaches, made when there is none). A press of a scene control and
// the driver's `call` both come here, so they do the same thing.
bool runCall(World& world, const ComponentRegistry& registry, const CallSpec& call, std::string& error);

// The call as an action for a control; a call that cannot run when pressed logs why.
std::function<void()> bindCall(World& world, const ComponentRegistry& registry, CallSpec call, Log& log);

}  // namespace unveil
