#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/DrawList.hpp"
#include "platform/ui/Graphic.hpp"

namespace unveil {

class Picture;

// A picture stretched into the object's rectangle and tinted by the colour; a plain
// coloured rectangle when it has no picture. Takes touches by default.
class Image : public Graphic {
  UNVEIL_COMPONENT(Image)

 public:
  Image() : Graphic(true) {}
  explicit Image(std::shared_ptr<Picture> picture) : Image() { setPicture(std::move(picture)); }
  explicit Image(const Color& color) : Image() { setColor(color); }

  const std::shared_ptr<Picture>& picture() const { return picture_; }
  void setPicture(std::shared_ptr<Picture> picture);
  // Loads through the engine's resources ("ChampSkills_NEW/12"); false (and no picture) when
  // it cannot be loaded. An empty path clears the picture.
  bool setPicturePath(std::string_view path);
  // The resource path of the picture shown; "" when none.
  const std::string& picturePath() const;

  // Fit the picture inside the rectangle keeping its proportions (centred), instead of stretching.
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool keep) { preserveAspect_ = keep; }
  const SliceBorders& slice() const { return slice_; }
  void setSlice(const SliceBorders& borders) { slice_ = borders; }

  // Where the picture lands inside `rect` (preserveAspect shrinks it).
  Rect pictureRect(const Rect& rect) const;
  void draw(DrawList& list, const WorldMap& map, float alpha) const override;

 private:
  std::shared_ptr<Picture> picture_;
  bool preserveAspect_ = false;
  SliceBorders slice_;
};

}  // namespace unveil
