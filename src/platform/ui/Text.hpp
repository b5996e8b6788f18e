#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/TextBlock.hpp"
#include "platform/ui/Graphic.hpp"

namespace unveil {

class TextEngine;

// A text label: UTF-8 text laid out in the object's rectangle (wrap, alignment, best fit).
// Does not take touches by default. The layout is kept until the text, the style or the
// rectangle's size changes.
class Text : public Graphic {
  UNVEIL_COMPONENT(Text)

 public:
  Text() : Graphic(false) {}
  explicit Text(std::string text) : Text() { text_ = std::move(text); }

  const std::string& text() const { return text_; }
  virtual void setText(std::string text);
  // Shows `text` exactly as given, on a rich label too (where it is escaped, so a player's or
  // a server's text never turns into tags).
  virtual void setPlainText(std::string text) { setText(std::move(text)); }

  // Draws the bytes [begin, end) of the text in `color` (an input field's composition in a
  // plain label). Kept until cleared, cut to the text's length. A rich label styles with its
  // tags instead and ignores it.
  void setMarkedRange(size_t begin, size_t end, const Color& color);
  void clearMarkedRange();

  const TextStyle& style() const { return style_; }
  void setStyle(const TextStyle& style);
  int fontSize() const { return style_.fontSize; }
  void setFontSize(int size);
  TextAnchor alignment() const { return style_.alignment; }
  void setAlignment(TextAnchor anchor);
  bool bold() const { return style_.bold; }
  void setBold(bool bold);
  bool italic() const { return style_.italic; }
  void setItalic(bool italic);
  bool wrap() const { return style_.wrap; }
  void setWrap(bool wrap);
  TextOverflow overflow() const { return style_.overflow; }
  void setOverflow(TextOverflow overflow);
  float lineSpacing() const { return style_.lineSpacing; }
  void setLineSpacing(float spacing);
  bool bestFit() const { return style_.bestFit; }
  void setBestFit(bool on);
  int minSize() const { return style_.minSize; }
  int maxSize() const { return style_.maxSize; }
  void setBestFitRange(int minSize, int maxSize);

  // The painted look beyond the colour (gradient, outline, shadow); see TextEffects.
  const TextEffects& effects() const { return style_.effects; }
  void setEffects(const TextEffects& effects);
  void setGradient(std::vector<Color> colors);
  void setOutlineColor(Color color);
  void setOutlineWidth(float width);
  void setShadowColor(Color color);
  void setShadowOffset(Vec2 offset);
  void setShadowBlur(float blur);

  // The font size the layout actually uses, in canvas pixels (design size × the canvas's
  // scale factor): the best-fit size when best fit is on. Lays the text out if it has not
  // been yet; 0 while that is impossible (no engine or fonts).
  int resolvedFontSize() const;
  // Size of the text on one line per paragraph, unwrapped (for layouts).
  Vec2 preferredSize() const;
  // The current layout in the object's local box (laid out again when stale); null without fonts.
  std::shared_ptr<const TextBlock> layout() const;

  void draw(DrawList& list, const WorldMap& map, float alpha) const override;

 protected:
  // The text as styled stretches; a plain label is one span, taken literally.
  virtual std::vector<TextSpan> spans() const;
  void invalidate() { cached_.reset(); }

 private:
  // One effect changed, the others kept.
  template <typename Change>
  void editEffects(Change change) {
    TextEffects e = style_.effects;
    change(e);
    setEffects(e);
  }
  TextEngine* textEngine() const;

  std::string text_;
  TextStyle style_;
  size_t markBegin_ = 0;
  size_t markEnd_ = 0;  // empty range: nothing marked
  Color markColor_;
  mutable std::shared_ptr<const TextBlock> cached_;
  mutable Vec2 cachedBox_{-1, -1};
  mutable uint64_t cachedScale_ = 0;  // the text engine's text-size generation it was laid out at
};

}  // namespace unveil
