/*
 * Walks the tree of screen objects once for each request and turns it into either a draw list or a
 * list of touchable areas. Both go through walk(), so painting and hit testing agree on order,
 * position, clipping and group state. An object's own graphics come before its children, and later
 * siblings after earlier ones, which makes both lists run from back to front.
 */
#include "platform/ui/ScreenWalker.hpp"

#include <algorithm>
#include <functional>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/ClipProvider.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/SpriteRenderer.hpp"

namespace unveil {

namespace {

// No rectangle means unclipped, so areas that do not meet must give an empty rectangle instead:
// spans 0..100 and 150..200 give x 150 with width 0.
std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x);
  const float y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->w, b.x + b.w);
  const float y1 = std::min(a->y + a->h, b.y + b.h);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The order a root draws in: its Canvas's sortingOrder, else a root sprite's, else 0.
int rootOrder(const ScreenObject& root) {
  if (const auto* c = root.get<Canvas>()) return c->sortingOrder();
  if (const auto* s = root.get<SpriteRenderer>()) return s->sortingOrder();
  return 0;
}

// What a graphic inherits from the objects above it, together with its own place on the screen.
struct Visit {
  Graphic* graphic;
  WorldMap map;
  float alpha;
  bool blocksRaycasts;
  bool interactable;
  std::optional<Rect> clip;
};

void walk(const World& world, const std::function<void(const Visit&)>& onGraphic,
          const std::function<void(const Rect&)>& onPushClip, const std::function<void()>& onPopClip) {
  std::vector<ScreenObject*> roots = world.roots();
  // The sort is stable, so roots of equal order keep the order in which the world lists them.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const ScreenObject* a, const ScreenObject* b) { return rootOrder(*a) < rootOrder(*b); });
  const WorldMap screen{{0, 0}, {1, 1}, world.screenSize()};

  // The visit is taken by value: changes made here reach this object's graphics and descendants
  // but not its siblings or parent.
  std::function<void(const ScreenObject&, const WorldMap&, Visit)> visit = [&](const ScreenObject& o,
                                                                               const WorldMap& parentMap, Visit v) {
    // Leaves out the whole subtree, whereas a disabled component further down is skipped alone.
    if (!o.activeSelf() || o.destroyPending()) return;
    v.map = o.mapIn(parentMap);
    const std::vector<Component*> components = o.components();
    int pushed = 0;
    for (Component* c : components) {
      if (!c->enabled()) continue;
      if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25; the two flags can be switched off
        // by a descendant's group but not back on.
        v.alpha *= group->alpha();
        v.interactable = v.interactable && group->interactable();
        v.blocksRaycasts = v.blocksRaycasts && group->blocksRaycasts();
      }
      if (auto* clipper = dynamic_cast<const ClipProvider*>(c)) {
        if (auto r = clipper->clipRect()) {
          v.clip = intersect(v.clip, *r);
          // The rectangle pushed is already cut to the outer clips.
          if (onPushClip) onPushClip(*v.clip);
          ++pushed;
        }
      }
    }
    // A second pass, so that a group or mask affects the graphics on its own object even when it
    // is listed after them.
    for (Component* c : components) {
      if (auto* g = dynamic_cast<Graphic*>(c); g && g->enabled()) {
        v.graphic = g;
        onGraphic(v);
      }
    }
    for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), v.map, v);
    // Pops after the children are done, once for each push made here, which keeps the draw list's
    // clips balanced.
    for (int i = 0; i < pushed; ++i) {
      if (onPopClip) onPopClip();
    }
  };
  for (const ScreenObject* root : roots) visit(*root, screen, Visit{nullptr, {}, 1.0f, true, true, std::nullopt});
}

}  // namespace

DrawList ScreenWalker::drawList(const World& world) {
  DrawList list;
  walk(
      world, [&](const Visit& v) { v.graphic->draw(list, v.map, v.alpha); },
      [&](const Rect& clip) { list.pushClip(clip); }, [&] { list.popClip(); });
  return list;
}

std::vector<ScreenWalker::Hit> ScreenWalker::hitList(const World& world) {
  std::vector<Hit> hits;
  walk(
      world,
      [&](const Visit& v) {
        Hit h;
        h.graphic = Ref<Graphic>(v.graphic);
        h.rect = v.map.rect();
        h.clip = v.clip;
        // Graphics that do not take touches are still listed, with this flag false.
        h.raycast = v.graphic->raycastTarget() && v.blocksRaycasts;
        h.interactable = v.interactable;
        h.alpha = v.alpha;
        // Added in drawing order, so where rectangles overlap the later entry is the one on top.
        hits.push_back(std::move(h));
      },
      nullptr, nullptr);
  return hits;
}

}  // namespace unveil
