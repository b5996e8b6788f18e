#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.hpp"

namespace unveil {

// Where keyboard or gamepad focus goes from one control to the next, by the screen's layout:
// Tab in reading order (rows top to bottom, each left to right, wrapping at the ends), an arrow
// to the nearest control in its direction (none there: the focus stays). A control may name
// its neighbour in a direction; that wins over the layout while the neighbour can take focus.
class FocusOrder {
 public:
  enum class Move { Next, Previous, Up, Down, Left, Right };

  struct Place {
    Rect rect;
    // Indices into the same list; nullopt: by the layout.
    std::optional<size_t> up, down, left, right;
  };

  // The index of the control that takes the focus; nullopt: none can. `from` is the focused
  // control's index, nullopt when the focus is on none of `places`; `fromRect` is where the
  // focus stands then (a control no longer reachable, under a window), if anywhere.
  static std::optional<size_t> next(const std::vector<Place>& places, std::optional<size_t> from, Move move,
                                    std::optional<Rect> fromRect = std::nullopt);

  // The indices of `places` in reading order.
  static std::vector<size_t> readingOrder(const std::vector<Place>& places);
};

}  // namespace unveil
