/*
 * Lets a control load a scene by its name; when the world cannot load it, the only trace here is a
 * warning in the log.
 */
#include "game/ui/SceneSwitch.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace unveil::game {

void SceneSwitch::Load(const std::string& scene) {
  if (!engine().world().loadScene(scene))
    engine().log().warning("SceneSwitch: there is no scene " + scene + " to load");
}

void SceneSwitch::declare(Declaration<SceneSwitch>& d) { d.op(UNVEIL_MEMBER(Load)); }

UNVEIL_REGISTER_COMPONENT(SceneSwitch)

}  // namespace unveil::game
