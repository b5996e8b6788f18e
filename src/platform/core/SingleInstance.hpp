#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.hpp"

namespace unveil {

class Component;
class ScreenObject;
class World;

// How many live components of a class the game keeps as "the" one, and which. A class names
// its rule once, in its body: UNVEIL_SINGLE_INSTANCE(instance, FirstWins).
enum class InstanceRule {
  None,             // as many as the scenes hold
  FirstWins,        // the first created keeps the slot; a later one removes its own object
  LastCreatedWins,  // every new one takes the slot when it is created
  LastStartedWins,  // every one takes the slot when it starts
  FoundOrCreated,   // looked up on first use: found in the scenes, or made on an object of its own
};

enum class InstancePhase { Created, Started, Destroyed };

namespace detail {

// The parts of the found-or-created lookup that need the world; in SingleInstance.cpp.
bool instanceQuitting(const World& world, std::string_view typeName);
void markInstanceQuitting(World& world, std::string_view typeName);
// Every live component of the class, hidden ones too.
std::vector<Component*> liveInstances(const World& world, std::string_view typeName);
bool inWorld(const Component& c, const World& world);
std::string objectNameOf(const Component& c);
// A new root object named after the class, kept across scene changes, with `add` run on it.
Component& createInstanceObject(World& world, std::string_view typeName,
                                const std::function<Component&(ScreenObject&)>& add);
void logInstance(World& world, int level, const std::string& line);  // 0 info, 1 warning, 2 error

template <class T>
struct InstanceLock {
  static inline std::mutex lock;
};

}  // namespace detail

// Whether `self` may go on living; by the rule it may take its world's slot. A component that loses under
// FirstWins removes its own object, and its own hooks do not run. A FoundOrCreated class starts
// quitting when any of its components is destroyed: from then on none is handed out.
template <class T>
bool claimInstance(T& self, InstanceRule rule, InstancePhase phase) {
  if (rule != InstanceRule::FirstWins && rule != InstanceRule::LastCreatedWins &&
      rule != InstanceRule::LastStartedWins) {
    if (rule == InstanceRule::FoundOrCreated && phase == InstancePhase::Destroyed)
      detail::markInstanceQuitting(self.object().world(), T::kTypeName);
    return true;
  }
  Ref<T>& slot = T::singleInstanceSlot(self.object().world());
  switch (rule) {
    case InstanceRule::FirstWins:
      if (phase != InstancePhase::Created) return true;
      if (!slot) {
        slot = &self;
        return true;
      }
      if (slot.get() == &self) return true;
      self.object().destroy();
      return false;
    case InstanceRule::LastCreatedWins:
      if (phase == InstancePhase::Created) slot = &self;
      return true;
    case InstanceRule::LastStartedWins:
      if (phase == InstancePhase::Started) slot = &self;
      return true;
    case InstanceRule::FoundOrCreated:
      if (phase == InstancePhase::Destroyed) detail::markInstanceQuitting(self.object().world(), T::kTypeName);
      return true;
    case InstanceRule::None: return true;
  }
  return true;
}

// The one live component of a FoundOrCreated class T: the one its slot holds, else the one found
// in the loaded scenes, else a new one on an object of its own that survives scene changes (only
// T's construction defaults apply to it). Empty once the class has begun quitting (a component of
// it was destroyed, as at shutdown), with a warning; every caller must tolerate that. More than
// one in the scenes is reported as an error and one of them is handed out.
template <class T>
T* findOrCreateInstance(World& world) {
  static_assert(T::kInstanceRule == InstanceRule::FoundOrCreated, "the class's rule is not FoundOrCreated");
  const std::string type = T::kTypeName;
  if (detail::instanceQuitting(world, type)) {
    detail::logInstance(world, 1,
                        "[Singleton] Instance '" + type +
                            "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  std::lock_guard<std::mutex> hold(detail::InstanceLock<T>::lock);
  Ref<T>& slot = T::singleInstanceSlot(world);
  if (T* held = slot.get(); held && detail::inWorld(*held, world)) return held;
  const std::vector<Component*> found = detail::liveInstances(world, type);
  slot = found.empty() ? nullptr : static_cast<T*>(found.front());
  if (found.size() > 1) {
    detail::logInstance(world, 2,
                        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                        "Reopening the scene might fix it.");
    return slot.get();
  }
  if (found.empty()) {
    Component& made =
        detail::createInstanceObject(world, type, [](auto& object) -> Component& { return object.template add<T>(); });
    slot = static_cast<T*>(&made);
    detail::logInstance(world, 0,
                        "[Singleton] An instance of " + type + " is needed in the scene, so '" +
                            detail::objectNameOf(made) + "' was made; it is kept across scene changes.");
    return slot.get();
  }
  detail::logInstance(world, 0, "[Singleton] Using instance already created: " + detail::objectNameOf(*found.front()));
  return slot.get();
}

}  // namespace unveil
