#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Operations.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {

class Engine;
class ScreenObject;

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
  Engine& engine() const;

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

  // Delayed calls by name, on the game clock; they end with the component.
  void invoke(std::string name, float delaySeconds, std::function<void()> call);
  void cancelInvoke(std::string_view name);
  bool isInvoking(std::string_view name) const;

  // Removes this component from its object at the end of the frame.
  void destroy();

  virtual const char* typeName() const = 0;

  // Public operations by name (for scene controls and automation); see Operations.hpp.
  virtual bool callOperation(std::string_view op, const OperationArgs& args, std::string& error) {
    (void)args;
    error = std::string(typeName()) + " has no operation " + std::string(op);
    return false;
  }

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class ScreenObject;
  friend class World;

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
  int executionOrder_ = 0;
  uint64_t sequence_ = 0;
};

// Gives a component class its type name (for the driver's `call`, for log lines and
// for finding components by class).
#define UNVEIL_COMPONENT(ClassName) \
 public:                            \
  static constexpr const char* kTypeName = #ClassName; \
  const char* typeName() const override { return kTypeName; }

}  // namespace unveil
