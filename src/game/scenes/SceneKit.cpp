/*
 * Creates and sizes the objects that scene builders put together, from bare nodes up to a finished
 * button. The placing helpers return the new object, the picture and text helpers add components
 * to it, and captionButton combines both steps.
 */
#include "game/scenes/SceneKit.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game::kit {

ScreenObject& node(ScreenObject& parent, std::string name, Vec2 centre, Vec2 size) {
  ScreenObject& o = parent.createChild(std::move(name));
  Transform& t = o.transform();
  // Both anchors sit at the middle of the parent's top edge, so a centre of {0, 80} lies 80 below
  // the top, whatever the parent's size.
  t.anchorMin = t.anchorMax = {0.5f, 0};
  t.position = centre;
  t.size = size;
  return o;
}

ScreenObject& centred(ScreenObject& parent, std::string name, Vec2 offset, Vec2 size) {
  ScreenObject& o = parent.createChild(std::move(name));
  o.transform().position = offset;
  o.transform().size = size;
  return o;
}

ScreenObject& stretched(ScreenObject& parent, std::string name) {
  ScreenObject& o = parent.createChild(std::move(name));
  o.transform().stretchToParent();
  return o;
}

ScreenObject& layer(World& world, const char* name, int order) {
  ScreenObject& o = world.createObject(name);
  o.transform().stretchToParent();
  o.add<Canvas>().setSortingOrder(order);
  return o;
}

Image& picture(ScreenObject& o, std::string_view path, SliceBorders slice) {
  Image& image = o.add<Image>();
  image.setPicturePath(path);
  image.setSlice(slice);
  return image;
}

Image& decoration(ScreenObject& o, std::string_view path, SliceBorders slice) {
  Image& image = picture(o, path, slice);
  image.setRaycastTarget(false);
  return image;
}

RichText& text(ScreenObject& o, std::string value, int size, Color color, bool bold, TextAnchor align) {
  RichText& label = o.add<RichText>(std::move(value));
  label.setFontSize(size);
  // Best fit may shrink the text to half its size but not below 18: size 150 gives 75 to 150, size
  // 30 gives 18 to 30. A size under 18 would put the minimum above the maximum.
  label.setBestFitRange(std::max(18, size / 2), size);
  label.setBestFit(true);
  label.setAlignment(align);
  label.setBold(bold);
  label.setColor(color);
  return label;
}

RichText& caption(ScreenObject& o, const char* term, int size, Color color, bool bold) {
  // Left empty because LocalizedText, added to the same object, supplies the words.
  RichText& label = text(o, "", size, color, bold);
  o.add<LocalizedText>(term);
  return label;
}

SliceBorders buttonSlice() { return {60, 60, 60, 60, 1}; }
SliceBorders panelSlice() { return {48, 48, 48, 48, 1}; }
SliceBorders windowSlice() { return {80, 160, 80, 80, 1}; }

Button& captionButton(ScreenObject& parent, const std::string& name, std::string_view art, const char* term,
                      int fontSize, Vec2 centre, Vec2 size) {
  ScreenObject& o = node(parent, name, centre, size);
  picture(o, art, buttonSlice());
  Button& button = o.add<Button>();
  // The caption box leaves a margin inside the button: 390 by 150 gives 350 by 120 for the text.
  caption(centred(o, name + "Label", {0, -4}, {size.x - 40, size.y - 30}), term, fontSize, kCream, true);
  return button;
}

}  // namespace unveil::game::kit
