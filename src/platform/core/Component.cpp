/*
 * Takes a component through its life and hands its timed work to the world. The flags created_,
 * started_ and destroyed_ are set once and stay set, while enabledInWorld_ pairs each onEnable
 * with one onDisable. A flag changes before its hook is called, so a hook that comes back into the
 * same step finds it done. Hooks run through one guard that logs exceptions through the object's
 * world, so the component must be attached first.
 */
#include "platform/core/Component.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/log/Log.hpp"

#include <exception>
#include <string>

namespace unveil {

// Only the settings are copied. The object pointer and life flags take their defaults, so a copy
// of a running component starts unattached and gets its own onCreate and onStart.
Component::Component(const Component& other)
    : Trackable(other), enabled_(other.enabled_), executionOrder_(other.executionOrder_), pace_(other.pace_) {}

Component::~Component() = default;

Engine& Component::engine() const { return object_->engine(); }

const Services& Component::services() const { return object_->world().services(); }

World& Component::worldOfObject() const { return object_->world(); }

bool Component::isActiveAndEnabled() const {
  return object_ && enabled_ && !destroyed_ && !lostInstance_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While the object is hidden only the wish is stored; runEnable reads enabled_ again later.
  if (!object_ || !object_->activeInHierarchy() || destroyed_) return;
  if (enabled) {
    // A component that was disabled until now may not have been created, and onCreate must come
    // before onEnable.
    if (!created_) runCreate();
    runEnable();
  } else {
    runDisable();
  }
}

void Component::attach(ScreenObject& owner) { object_ = &owner; }

// Hooks are game code: an exception from one is logged and goes no further, so one faulty
// component cannot stop the frame loop.
template <class Fn>
static void guarded(Component& c, const char* hook, Fn fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    c.object().world().log().error(std::string(c.typeName()) + "." + hook + " failed: " + e.what());
  } catch (...) {
    c.object().world().log().error(std::string(c.typeName()) + "." + hook + " failed");
  }
}

void Component::runCreate() {
  if (created_) return;
  created_ = true;
  if (!claimInstance(InstancePhase::Created)) {
    // created_ stays true, so the claim is not tried again, and this flag keeps onEnable, onStart
    // and onDestroy from running.
    lostInstance_ = true;
    guarded(*this, "onLostInstance", [&] { onLostInstance(); });
    return;
  }
  guarded(*this, "onCreate", [&] { onCreate(); });
}

void Component::runEnable() {
  // onCreate may have hidden its own object: the enable comes when it is shown.
  if (lostInstance_ || enabledInWorld_ || !enabled_ || !object_->activeInHierarchy()) return;
  enabledInWorld_ = true;
  // Raised only while onStart is still owed; enabling a started component again does not ask for
  // it.
  if (!started_) object_->world().startCheckDue_ = true;
  guarded(*this, "onEnable", [&] { onEnable(); });
}

void Component::runDisable() {
  if (!enabledInWorld_) return;
  enabledInWorld_ = false;
  guarded(*this, "onDisable", [&] { onDisable(); });
}

void Component::runStart() {
  if (started_) return;
  started_ = true;
  if (lostInstance_ || !claimInstance(InstancePhase::Started)) return;
  guarded(*this, "onStart", [&] { onStart(); });
}

void Component::runDestroy() {
  if (destroyed_) return;
  // Comes before destroyed_ is set, so onDisable still sees a component that is not destroyed.
  runDisable();
  destroyed_ = true;
  object_->world().stopRoutinesOf(*this);
  object_->world().cancelInvokesOf(*this);
  object_->world().tweens().cancelOwnedBy(*this);
  // onDestroy answers onCreate: a component never created, or one that lost its slot, gets neither
  // the hook nor the closing claim.
  if (created_ && !lostInstance_) {
    guarded(*this, "onDestroy", [&] { onDestroy(); });
    claimInstance(InstancePhase::Destroyed);
  }
  endLiveness();
}

RoutineId Component::startRoutine(Routine routine) { return object_->world().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineId id) { object_->world().stopRoutine(id); }
void Component::stopAllRoutines() { object_->world().stopRoutinesOf(*this); }
bool Component::isRoutineRunning(RoutineId id) const { return object_->world().isRoutineRunning(id); }

// Uses the real clock, so a time scale of 0 does not hold the frame back.
void Component::requestFrame() { requestFrameIn(0, true); }

void Component::requestFrameIn(double seconds, bool realtime) {
  // A request made before the component is attached is dropped.
  if (object_) object_->world().requestFrameIn(seconds, realtime);
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> call) {
  object_->world().invoke(*this, std::move(name), delaySeconds, std::move(call));
}
void Component::cancelInvoke(std::string_view name) { object_->world().cancelInvoke(*this, name); }
bool Component::isInvoking(std::string_view name) const { return object_->world().isInvoking(*this, name); }

void Component::destroy() {
  if (destroyed_ || pendingRemoval_) return;
  pendingRemoval_ = true;
  object_->world().markDestroyPending();
}

}  // namespace unveil
