#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil::game {

// Starts the social SDK when its object is created and reports an app activation to it; while the
// SDK's own screens cover the game, the game clock stands still (time scale 0). The first one
// created is `_instance` and survives scene changes; a later copy (its scene loaded again) still
// reports its activation, then removes its object. The SDK is initialised once a run.
class FacebookManager : public Component {
  UNVEIL_COMPONENT(FacebookManager)
  UNVEIL_SINGLE_INSTANCE(_instance, FirstWins)

 protected:
  void onCreate() override;
  void onLostInstance() override;

 private:
  void startSdk();
};

}  // namespace unveil::game
