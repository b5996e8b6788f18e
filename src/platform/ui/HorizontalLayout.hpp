#pragma once

#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/render/TextBlock.hpp"

namespace unveil {

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

// Places the shown children of its object in a row, left to right in child order, `spacing`
// apart inside the padding; the row as a whole sits where `childAlignment` says. It lays out
// again in the late per-frame step whenever a child, its size or the settings changed.
// With controlChildWidth the children share the free width equally; with controlChildHeight
// they fill the height inside the padding. Their scale is not counted (a pulsing child does
// not push its neighbours).
class HorizontalLayout : public Component {
  UNVEIL_COMPONENT(HorizontalLayout)

 public:
  // Lays its children out again when they changed, in the frame that changed them.
  HorizontalLayout() { setPace(Pace::OnChange); }
  float spacing() const { return spacing_; }
  void setSpacing(float spacing) { spacing_ = spacing; }
  const Padding& padding() const { return padding_; }
  void setPadding(const Padding& padding) { padding_ = padding; }
  TextAnchor childAlignment() const { return alignment_; }
  void setChildAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool controlChildWidth() const { return controlWidth_; }
  bool controlChildHeight() const { return controlHeight_; }
  void setControlChildSize(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
  }

  // Width the row needs: padding, the children's widths and the spacing between them.
  float preferredWidth() const;
  // Lays the children out now (the late per-frame step does it when something changed).
  void layoutNow();

 protected:
  void onEnable() override { layoutNow(); }
  void lateUpdate() override;

 private:
  uint64_t fingerprint() const;

  float spacing_ = 0;
  Padding padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool controlWidth_ = false;
  bool controlHeight_ = false;
  uint64_t laidOut_ = 0;
};

}  // namespace unveil
