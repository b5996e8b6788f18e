#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil::game {

class GameController;

// The price on a skill cover: shows the controller's keys per cover (SkillUnlockPrice) on the
// label of its own object each time the cover shows, so the label and the price never disagree.
class CoverPriceLabel : public Component {
  UNVEIL_COMPONENT(CoverPriceLabel)

 public:
  Ref<GameController> gameController;

 protected:
  void onEnable() override;
};

}  // namespace unveil::game
