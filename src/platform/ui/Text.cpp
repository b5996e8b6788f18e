/*
 * Keeps a label's text and style and turns them into a laid-out block when one is asked for, not
 * when a setter runs. Setters change their field and drop the cached block; layout() builds a new
 * one from spans() and the style, and the size queries and draw() share it. A new box size or text
 * scale passes through no setter, so it is caught by comparing the values stored beside the block.
 * A new field that shapes the text must call invalidate() or join that comparison.
 */
#include "platform/ui/Text.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include "platform/ui/UiDeclarations.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/World.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/TextEngine.hpp"
#include "platform/ui/Canvas.hpp"

namespace unveil {

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  invalidate();
}

// The offsets are stored as given, even past the end of the text, and are cut in spans() on each
// layout.
void Text::setMarkedRange(size_t begin, size_t end, const Color& color) {
  if (begin == markBegin_ && end == markEnd_ && color == markColor_) return;
  markBegin_ = begin;
  markEnd_ = end;
  markColor_ = color;
  invalidate();
}

void Text::clearMarkedRange() { setMarkedRange(0, 0, markColor_); }

void Text::setStyle(const TextStyle& style) {
  style_ = style;
  invalidate();
}

void Text::setFontSize(int size) {
  if (size == style_.fontSize) return;
  style_.fontSize = std::max(1, size);
  invalidate();
}

void Text::setAlignment(TextAnchor anchor) {
  style_.alignment = anchor;
  invalidate();
}

void Text::setBold(bool bold) {
  style_.bold = bold;
  invalidate();
}

void Text::setItalic(bool italic) {
  style_.italic = italic;
  invalidate();
}

void Text::setWrap(bool wrap) {
  style_.wrap = wrap;
  invalidate();
}

void Text::setOverflow(TextOverflow overflow) {
  style_.overflow = overflow;
  invalidate();
}

void Text::setLineSpacing(float spacing) {
  style_.lineSpacing = spacing;
  invalidate();
}

void Text::setBestFit(bool on) {
  style_.bestFit = on;
  invalidate();
}

// The minimum wins when the two cross: (20, 10) becomes 20 to 20.
void Text::setBestFitRange(int minSize, int maxSize) {
  style_.minSize = std::max(1, minSize);
  style_.maxSize = std::max(style_.minSize, maxSize);
  invalidate();
}

// The effect setters below come through here by way of editEffects(), so setting an effect to the
// value it already has keeps the layout.
void Text::setEffects(const TextEffects& effects) {
  if (effects == style_.effects) return;
  style_.effects = effects;
  invalidate();
}

void Text::setGradient(std::vector<Color> colors) {
  editEffects([&](TextEffects& e) { e.gradient = std::move(colors); });
}

void Text::setOutlineColor(Color color) {
  editEffects([&](TextEffects& e) { e.outlineColor = color; });
}

void Text::setOutlineWidth(float width) {
  editEffects([&](TextEffects& e) { e.outlineWidth = std::max(0.0f, width); });
}

void Text::setShadowColor(Color color) {
  editEffects([&](TextEffects& e) { e.shadowColor = color; });
}

void Text::setShadowOffset(Vec2 offset) {
  editEffects([&](TextEffects& e) { e.shadowOffset = offset; });
}

void Text::setShadowBlur(float blur) {
  editEffects([&](TextEffects& e) { e.shadowBlur = std::max(0.0f, blur); });
}

std::vector<TextSpan> Text::spans() const {
  // Cutting `end` first and then `begin` to it turns a reversed range into an empty one. For
  // "hello" marked [3, 99), end is 5 and begin 3: "hel", a coloured "lo", and an empty tail that
  // is erased.
  const size_t end = std::min(markEnd_, text_.size());
  const size_t begin = std::min(markBegin_, end);
  if (begin == end) {
    TextSpan span;
    span.text = text_;
    return {std::move(span)};
  }
  std::vector<TextSpan> out(3);
  out[0].text = text_.substr(0, begin);
  out[1].text = text_.substr(begin, end - begin);
  out[1].hasColor = true;
  out[1].color = markColor_;
  out[2].text = text_.substr(end);
  std::erase_if(out, [](const TextSpan& s) { return s.text.empty(); });
  return out;
}

TextEngine* Text::textEngine() const { return &services().text(); }

std::shared_ptr<const TextBlock> Text::layout() const {
  const Vec2 box = object().worldMap().size;
  TextEngine* engine = textEngine();
  if (cached_ && cachedBox_ == box && engine && cachedScale_ == engine->textScaleGeneration()) return cached_;
  // Nothing is stored while the engine is unavailable, so a later call tries again.
  if (!engine || !engine->available()) return nullptr;
  cached_ = engine->layoutShared(spans(), style_, box);
  cachedBox_ = box;
  cachedScale_ = engine->textScaleGeneration();
  return cached_;
}

int Text::resolvedFontSize() const {
  auto block = layout();
  if (!block) return 0;
  return static_cast<int>(std::lround(static_cast<float>(block->fontSize) * Canvas::scaleFactorOf(object())));
}

Vec2 Text::preferredSize() const {
  TextEngine* engine = textEngine();
  if (!engine || !engine->available()) return {};
  TextStyle oneLine = style_;
  oneLine.wrap = false;
  oneLine.bestFit = false;
  oneLine.overflow = TextOverflow::Overflow;
  // Best fit is switched off above, so the size it chose for the real box is carried over here.
  if (auto block = layout()) oneLine.fontSize = block->fontSize;
  return engine->layout(spans(), oneLine, {1e6f, 1e6f}).extent;
}

void Text::draw(DrawList& list, const WorldMap& map, float alpha) const {
  const Color tint = withAlphaFactor(color(), alpha);
  if (tint.a <= 0 || text_.empty()) return;
  // The size of the map passed in is checked first; a hit skips layout() and its own world map
  // lookup.
  auto block =
      cached_ && cachedBox_ == map.size && cachedScale_ == textEngine()->textScaleGeneration() ? cached_ : layout();
  if (!block || block->pieces.empty()) return;
  list.text(map.rect(), std::move(block), tint);
}

void Text::declare(Declaration<Text>& d) { declareText(d); }

UNVEIL_REGISTER_COMPONENT(Text)

}  // namespace unveil
