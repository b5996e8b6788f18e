#pragma once

#include "platform/core/Ref.hpp"

namespace unveil {

// How many live components of a class the game keeps as "the" one, and which. A class names
// its rule once, in its body: UNVEIL_SINGLE_INSTANCE(instance, FirstWins).
enum class InstanceRule {
  None,             // as many as the scenes hold
  FirstWins,        // the first created keeps the slot; a later one removes its own object
  LastCreatedWins,  // every new one takes the slot when it is created
  LastStartedWins,  // every one takes the slot when it starts
  FoundOrCreated,   // looked up on first use: found in the scenes, or made on an object of its own
};

enum class InstancePhase { Created, Started };

// Whether `self` may go on living; by the rule it may take `slot`. A component that loses under
// FirstWins removes its own object, and its own hooks do not run.
template <class T>
bool claimInstance(Ref<T>& slot, T& self, InstanceRule rule, InstancePhase phase) {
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
    case InstanceRule::None:
    case InstanceRule::FoundOrCreated:
      return true;
  }
  return true;
}

}  // namespace unveil
