#pragma once

#include <cstddef>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace unveil::game {

// Lays the shown children of its object out as a grid of equal cells, row by row from the top,
// centred across the object's width. The grouped shop's items land in it one by one while the
// shop builds, so it lays out again whenever the children change.
class ShopItemGrid : public Component {
  UNVEIL_COMPONENT(ShopItemGrid)

 public:
  // Lays its items out again when they changed, in the frame that changed them.
  ShopItemGrid() { setPace(Pace::OnChange); }
  int columns = 4;
  Vec2 cellSize{200, 200};
  Vec2 spacing{24, 24};

  // Places the children now (the late per-frame step does it when they changed).
  void layoutNow();

 protected:
  void onEnable() override { layoutNow(); }
  void lateUpdate() override;

 private:
  size_t fingerprint() const;

  size_t laidOut_ = 0;
};

}  // namespace unveil::game
