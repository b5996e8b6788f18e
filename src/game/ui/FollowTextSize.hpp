#pragma once

#include "platform/core/Component.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

// Gives a label without best fit the size an auto-sized label really uses, so a row of
// labels shares one size.
class FollowTextSize : public Component {
  UNVEIL_COMPONENT(FollowTextSize)

 public:
  // Follows a label's size in the frame after the label changed.
  FollowTextSize() { setPace(Pace::OnChange); }
  Ref<Text> followed;

 protected:
  void onStart() override;
  void update() override;

 private:
  float scaleFactor = 1;
  int followedSize = 0;
};

}  // namespace unveil::game
