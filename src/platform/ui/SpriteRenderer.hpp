#pragma once

#include <memory>

#include "platform/ui/Graphic.hpp"

namespace unveil {

class Picture;

// A 2D sprite: a picture in the object's rectangle, tinted, optionally mirrored. It does not
// take touches. When the sprite's object is a root, `sortingOrder` places that root among the
// others as a Canvas's sortingOrder does; inside a canvas it draws in hierarchy order.
class SpriteRenderer : public Graphic {
  UNVEIL_COMPONENT(SpriteRenderer)

 public:
  SpriteRenderer() : Graphic(false) {}
  explicit SpriteRenderer(std::shared_ptr<Picture> picture) : SpriteRenderer() { picture_ = std::move(picture); }

  const std::shared_ptr<Picture>& picture() const { return picture_; }
  void setPicture(std::shared_ptr<Picture> picture) { picture_ = std::move(picture); }
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  void draw(DrawList& list, const WorldMap& map, float alpha) const override;

 private:
  std::shared_ptr<Picture> picture_;
  bool flipX_ = false;
  int sortingOrder_ = 0;
};

}  // namespace unveil
