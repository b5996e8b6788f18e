#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Operations.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/SingleInstance.hpp"
#include "platform/core/WorldState.hpp"

namespace unveil {

class Engine;
class World;
class Services;
class ScreenObject;
template <class T>
class Declaration;

// A behaviour attached to a screen object. Hooks run in this order over its life:
// onCreate (when its object is first active) → onEnable → onStart (before its first frame)
// → update / lateUpdate every frame → onDisable → onDestroy.
//
// Components are copied when their object is cloned, so fields that must not be shared
// between a template and its clones belong in onCreate/onStart, not in the constructor.
class Component : public Trackable {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  ScreenObject& object() const { return *object_; }
  // The host running the world (the game's code reaches everything through it).
  Engine& engine() const;
  // The services the platform's own components use.
  const Services& services() const;
  // The value T its world keeps for the whole run (see worldState): where a class keeps the
  // fields all its components share, so they last across scene loads but never across worlds.
  template <class T>
  T& classState() const {
    return worldState<T>(worldOfObject());
  }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, and its object is shown in the hierarchy.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Lower runs earlier: start-up, per-frame and late per-frame steps of all components are
  // ordered by this, then by creation. Set before the first frame (in the builder).
  int executionOrder() const { return executionOrder_; }
  void setExecutionOrder(int order) { executionOrder_ = order; }

  // Delayed routines owned by this component; they end when its object is deactivated or
  // destroyed, and their remaining steps never run. The routine runs at once up to its first wait.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  bool isRoutineRunning(RoutineId id) const;

  // The frame loop sleeps while nothing on screen changes by itself, until the next input or the
  // next time something is due. A component that overrides the per-frame hooks animates, as the
  // loop sees it: while it is shown, frames come at the target rate. One whose hooks only catch
  // up with what changed elsewhere (an input, a store write, another component: each of those
  // makes frames anyway), or that changes at times it knows, is paced `OnChange` and asks for
  // the frames it needs itself.
  enum class Pace { EveryFrame, OnChange };
  Pace pace() const { return pace_; }
  void setPace(Pace pace) { pace_ = pace; }
  // The next frame at the target rate (something moves this frame and goes on moving).
  void requestFrame();
  // A frame no later than `seconds` from now, on the game clock (stopped by time scale 0) or
  // the real clock: a countdown's next visible change, a caret's next blink.
  void requestFrameIn(double seconds, bool realtime = false);

  // Delayed calls by name, on the game clock; they end with the component.
  void invoke(std::string name, float delaySeconds, std::function<void()> call);
  void cancelInvoke(std::string_view name);
  bool isInvoking(std::string_view name) const;

  // Removes this component from its object at the end of the frame.
  void destroy();

  virtual const char* typeName() const = 0;

 protected:
  // Takes the class's single-instance slot by its rule (UNVEIL_SINGLE_INSTANCE); false when this
  // one lost and must not run its hooks.
  virtual bool claimInstance(InstancePhase) { return true; }
  // In place of every other hook, for a component that lost its class's single-instance slot.
  virtual void onLostInstance() {}

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  // The base forms note that the class has no per-frame work, so the frame loop stops calling
  // them (most components of a screen never override them).
  virtual void update() { updates_ = false; }
  virtual void lateUpdate() { lateUpdates_ = false; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class ScreenObject;
  friend class World;

  World& worldOfObject() const;

  void attach(ScreenObject& owner);
  void runCreate();
  void runEnable();
  void runDisable();
  void runStart();
  void runDestroy();

  ScreenObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledInWorld_ = false;  // onEnable delivered, onDisable not yet
  bool started_ = false;
  bool destroyed_ = false;
  bool pendingRemoval_ = false;
  bool lostInstance_ = false;
  bool updates_ = true;
  bool lateUpdates_ = true;
  int executionOrder_ = 0;
  Pace pace_ = Pace::EveryFrame;
  uint64_t sequence_ = 0;
};

// Gives a component class its type name (for scene files, the driver's `call`, log lines and
// finding components by class) and its declaration (platform/scene/Declaration.hpp), which
// the class defines once in its own source file.
#define UNVEIL_COMPONENT(ClassName)                           \
 public:                                                      \
  using Self = ClassName;                                     \
  static constexpr const char* kTypeName = #ClassName;        \
  const char* typeName() const override { return kTypeName; } \
  static void declare(::unveil::Declaration<ClassName>& declaration);

// The class's one live instance, kept by `rule` (an InstanceRule) in the world the class lives
// in: `slot(world)` is that world's slot, so two worlds in one process never share it.
#define UNVEIL_SINGLE_INSTANCE(slot, rule)                                                       \
 public:                                                                                         \
  struct SingleInstanceSlot {                                                                    \
    ::unveil::Ref<Self> held;                                                                    \
  };                                                                                             \
  /* NOLINTNEXTLINE(bugprone-macro-parentheses): a name */                                       \
  static ::unveil::Ref<Self>& slot(::unveil::World& world) {                                     \
    return ::unveil::worldState<SingleInstanceSlot>(world).held;                                 \
  }                                                                                              \
  static constexpr ::unveil::InstanceRule kInstanceRule = ::unveil::InstanceRule::rule;          \
  static ::unveil::Ref<Self>& singleInstanceSlot(::unveil::World& world) { return slot(world); } \
                                                                                                 \
 protected:                                                                                      \
  bool claimInstance(::unveil::InstancePhase phase) override {                                   \
    return ::unveil::claimInstance(static_cast<Self&>(*this), kInstanceRule, phase);             \
  }                                                                                              \
                                                                                                 \
 public:

}  // namespace unveil
