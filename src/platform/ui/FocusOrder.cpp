#include "platform/ui/FocusOrder.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace unveil {

namespace {

// Two controls stand in one row when their centres are closer in height than half the lower
// of the two.
bool sameRow(const Rect& a, const Rect& b) { return std::abs(a.center().y - b.center().y) < std::min(a.h, b.h) / 2; }

// The gap between two spans on one axis; 0 when they overlap.
float gap(float a0, float a1, float b0, float b1) { return std::max({0.0f, b0 - a1, a0 - b1}); }

using Move = FocusOrder::Move;

// How far `to` is from `from` going `move`, or nullopt when it is not that way at all: beyond
// the focused control's centre that way (for up and down, in another row), and more ahead than
// aside. The way forward counts, and a step sideways twice as much, so the control straight
// ahead wins over a nearer one off to the side.
std::optional<float> cost(const Rect& from, const Rect& to, Move move) {
  const Vec2 a = from.center();
  const Vec2 b = to.center();
  constexpr float kEps = 0.5f;
  const bool vertical = move == Move::Up || move == Move::Down;
  if (!vertical && move != Move::Left && move != Move::Right) return std::nullopt;
  if (move == Move::Down && (b.y <= a.y + kEps || sameRow(from, to))) return std::nullopt;
  if (move == Move::Up && (b.y >= a.y - kEps || sameRow(from, to))) return std::nullopt;
  if (move == Move::Right && b.x <= a.x + kEps) return std::nullopt;
  if (move == Move::Left && b.x >= a.x - kEps) return std::nullopt;
  const float gapX = gap(from.x, from.x + from.w, to.x, to.x + to.w);
  const float gapY = gap(from.y, from.y + from.h, to.y, to.y + to.h);
  const float ahead = vertical ? gapY : gapX;
  const float side = vertical ? gapX : gapY;
  if (side > ahead) return std::nullopt;
  // Between equals, the nearer centre.
  const float centres = std::hypot(b.x - a.x, b.y - a.y);
  return ahead + 2 * side + centres / 1000;
}

std::optional<size_t> named(const FocusOrder::Place& p, Move move) {
  switch (move) {
    case Move::Up: return p.up;
    case Move::Down: return p.down;
    case Move::Left: return p.left;
    case Move::Right: return p.right;
    default: return std::nullopt;
  }
}

}  // namespace

std::vector<size_t> FocusOrder::readingOrder(const std::vector<Place>& places) {
  std::vector<size_t> order(places.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Rows first: sorted by top, then each run of controls in one row by left edge.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return places[a].rect.center().y < places[b].rect.center().y; });
  size_t start = 0;
  while (start < order.size()) {
    size_t end = start + 1;
    while (end < order.size() && sameRow(places[order[start]].rect, places[order[end]].rect)) ++end;
    std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(start),
                     order.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](size_t a, size_t b) { return places[a].rect.x < places[b].rect.x; });
    start = end;
  }
  return order;
}

std::optional<size_t> FocusOrder::next(const std::vector<Place>& places, std::optional<size_t> from, Move move,
                                       std::optional<Rect> fromRect) {
  if (places.empty()) return std::nullopt;
  if (from && *from >= places.size()) from.reset();
  if (from) fromRect = places[*from].rect;

  if (move == Move::Next || move == Move::Previous) {
    const std::vector<size_t> order = readingOrder(places);
    const bool forward = move == Move::Next;
    if (!from) return forward ? order.front() : order.back();
    const auto at = static_cast<size_t>(std::find(order.begin(), order.end(), *from) - order.begin());
    const size_t n = order.size();
    return order[forward ? (at + 1) % n : (at + n - 1) % n];
  }

  if (from) {
    if (std::optional<size_t> n = named(places[*from], move); n && *n < places.size()) return n;
  }
  // Focus on nothing: an arrow starts where a reader would.
  if (!fromRect) return readingOrder(places).front();
  std::optional<size_t> best;
  float bestCost = std::numeric_limits<float>::max();
  for (size_t i = 0; i < places.size(); ++i) {
    if (from && i == *from) continue;
    const std::optional<float> c = cost(*fromRect, places[i].rect, move);
    if (c && *c < bestCost) {
      bestCost = *c;
      best = i;
    }
  }
  return best;
}

}  // namespace unveil
