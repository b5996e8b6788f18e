/*
 * Draws a picture, or a plain rectangle when there is none, in the object's place on screen.
 * Pictures arrive ready made, by path at once, or from scene data through a loader that puts off
 * the decoding; drawing then fits, tints and slices whichever is held.
 */
#include "platform/ui/Image.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include "platform/ui/UiDeclarations.hpp"

#include "platform/core/World.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/Resources.hpp"

namespace unveil {

namespace {
// picturePath() returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoPath;
}

void Image::setPicture(std::shared_ptr<Picture> picture) { picture_ = std::move(picture); }

bool Image::setPicturePath(std::string_view path) {
  if (path.empty()) {
    picture_.reset();
    return true;
  }
  // Resources logs what failed (once per path); the image falls back to its plain colour.
  picture_ = services().resources().loadPicture(path);
  // A failed load has already replaced the earlier picture with null.
  return picture_ != nullptr;
}

const std::string& Image::picturePath() const { return picture_ ? picture_->path() : kNoPath; }

Rect Image::pictureRect(const Rect& rect) const {
  if (!preserveAspect_ || !picture_ || picture_->width() <= 0 || picture_->height() <= 0 || rect.w <= 0 || rect.h <= 0)
    return rect;
  // A 200 x 100 picture has aspect 2. In a 300 x 100 rectangle it becomes 200 wide, moved right by
  // 50; in a 100 x 100 one it becomes 50 high, moved down by 25.
  const float aspect = static_cast<float>(picture_->width()) / static_cast<float>(picture_->height());
  if (rect.w / rect.h > aspect) {
    const float w = rect.h * aspect;
    return {rect.x + (rect.w - w) / 2, rect.y, w, rect.h};
  }
  const float h = rect.w / aspect;
  return {rect.x, rect.y + (rect.h - h) / 2, rect.w, h};
}

void Image::draw(DrawList& list, const WorldMap& map, float alpha) const {
  const Color tint = withAlphaFactor(color(), alpha);
  if (tint.a <= 0) return;
  const Rect rect = map.rect();
  if (!picture_) {
    list.fillRect(rect, tint, drawRotation());
    return;
  }
  SliceBorders slice = slice_;
  // Set on a copy at each draw, so the borders follow the object's current scale, averaged over
  // both axes, and slice_ stays as it was given.
  slice.scale = (map.scale.x + map.scale.y) / 2;
  list.picture(pictureRect(rect), picture_, tint, drawRotation(), slice);
}

void Image::declare(Declaration<Image>& d) {
  declareGraphic(d);
  // Decoded when first drawn: a scene builds many images under panels it shows only later.
  d.setter<ResourcePath>("picture", [](Image& i, const ResourcePath& p) {
    i.setPicture(p.path.empty() ? nullptr : i.services().resources().pictureWhenShown(p.path));
  });
  d.property("slice", &Image::setSlice);
  d.property("preserveAspect", &Image::setPreserveAspect);
}

UNVEIL_REGISTER_COMPONENT(Image)

}  // namespace unveil
