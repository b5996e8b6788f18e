#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Transform.hpp"

namespace unveil {

class DrawList;

// Base of everything drawn on screen. `raycastTarget` is "takes touches": the topmost shown
// Graphic that takes touches receives a press, so a covering image blocks what is under it.
class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  virtual void setColor(const Color& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void setAlpha(float alpha) { setColor(color_.withAlpha(alpha)); }

  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool takesTouches) { raycastTarget_ = takesTouches; }

  // Appends this graphic's commands. `map` places the object on screen (design units);
  // `alpha` is the product of the CanvasGroups above it.
  virtual void draw(DrawList& list, const WorldMap& map, float alpha) const = 0;

 protected:
  explicit Graphic(bool raycastByDefault) : raycastTarget_(raycastByDefault) {}
  Graphic(const Graphic&) = default;

  // Rotation drawn for this object: its own and its parents', in degrees clockwise. Each
  // graphic turns about its own centre (children do not orbit a turned parent).
  float drawRotation() const;
  static Color withAlphaFactor(const Color& c, float alpha) { return c.withAlpha(c.a * alpha); }

 private:
  Color color_;
  bool raycastTarget_;
};

}  // namespace unveil
