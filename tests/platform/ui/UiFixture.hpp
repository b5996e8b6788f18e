#pragma once

#include <string>

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::testing {

// A headless engine with helpers to lay out boxes in design coordinates and to press them.
class UiTest : public EngineTest {
 protected:
  EventSystem& events() { return engine->events(); }

  // An object covering `r` (design units, relative to its parent's top-left corner).
  ScreenObject& box(const std::string& name, Rect r, ScreenObject* parent = nullptr) {
    ScreenObject& o = parent ? parent->createChild(name) : world().createObject(name);
    Transform& t = o.transform();
    t.anchorMin = {0, 0};
    t.anchorMax = {0, 0};
    t.pivot = {0, 0};
    t.position = {r.x, r.y};
    t.size = {r.w, r.h};
    return o;
  }
  Image& image(const std::string& name, Rect r, ScreenObject* parent = nullptr) {
    return box(name, r, parent).add<Image>();
  }
  Button& button(const std::string& name, Rect r, ScreenObject* parent = nullptr, int* clicks = nullptr) {
    ScreenObject& o = box(name, r, parent);
    o.add<Image>();
    Button& b = o.add<Button>();
    if (clicks) b.addListener([clicks] { ++*clicks; });
    return b;
  }

  // A finger's tap: down in one frame, up in the next.
  void tap(Vec2 at) { tap(at, at); }
  void tap(Vec2 down, Vec2 up) {
    events().pointerDown(down);
    frames(1);
    events().pointerUp(up);
    frames(1);
  }
  // Down, `steps` evenly spaced moves (one a frame), up: as the automation's drag does.
  void drag(Vec2 from, Vec2 to, int steps) {
    events().pointerDown(from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      events().pointerMove({lerp(from.x, to.x, t), lerp(from.y, to.y, t)});
      frames(1);
    }
    events().pointerUp(to);
    frames(1);
  }
};

}  // namespace unveil::testing
