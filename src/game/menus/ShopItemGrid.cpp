/*
 * Gives each shown child an equal cell in child order, and remembers a hash of those children. The
 * late step compares hashes and lays out again only on a difference.
 */
#include "game/menus/ShopItemGrid.hpp"

#include <algorithm>
#include <functional>

#include "platform/core/ScreenObject.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace unveil::game {

namespace {

// Children that take a cell: shown, and not about to be removed at the end of the frame.
bool takesCell(const ScreenObject& child) { return child.activeSelf() && !child.destroyPending(); }

}  // namespace

size_t ShopItemGrid::fingerprint() const {
  size_t hash = static_cast<size_t>(columns);
  for (const ScreenObject* child : object().children()) {
    if (!takesCell(*child)) continue;
    // Multiplying by 31 makes the order count, so swapped children are noticed as well as added,
    // removed or hidden ones. The cell size, the spacing and the object's width are not in the
    // hash: after changing them, call layoutNow().
    hash = hash * 31 + std::hash<const void*>{}(child);
  }
  return hash;
}

void ShopItemGrid::layoutNow() {
  const int perRow = std::max(1, columns);
  const float rowWidth = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
  // With the defaults a row is 4 * 200 + 3 * 24 = 872 wide, so a width of 1000 leaves 64 on the
  // left. The sixth child (cell 5, column 1, row 1) then has its centre at 388, 324.
  const float left = (object().worldMap().size.x - rowWidth) / 2;
  int cell = 0;
  for (ScreenObject* child : object().children()) {
    if (!takesCell(*child)) continue;
    Transform& t = child->transform();
    t.anchorMin = t.anchorMax = {0, 0};
    t.pivot = {0.5f, 0.5f};
    t.size = cellSize;
    const int column = cell % perRow;
    const int row = cell / perRow;
    t.position = {left + static_cast<float>(column) * (cellSize.x + spacing.x) + cellSize.x / 2,
                  static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y / 2};
    ++cell;
  }
  laidOut_ = fingerprint();
}

void ShopItemGrid::lateUpdate() {
  if (fingerprint() != laidOut_) layoutNow();
}

void ShopItemGrid::declare(Declaration<ShopItemGrid>& d) {
  d.field(UNVEIL_MEMBER(columns)).range(1, 1000);
  d.field(UNVEIL_MEMBER(cellSize));
  d.field(UNVEIL_MEMBER(spacing));
}

UNVEIL_REGISTER_COMPONENT(ShopItemGrid)

}  // namespace unveil::game
