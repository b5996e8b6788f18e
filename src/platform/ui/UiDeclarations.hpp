#pragma once

#include "platform/render/DrawList.hpp"
#include "platform/render/TextBlock.hpp"
#include "platform/scene/Declaration.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

namespace unveil {

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::string_view names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};
};

template <>
struct EnumNames<TextOverflow> {
  static constexpr std::string_view names[] = {"Overflow", "Truncate"};
};

// Slice borders as [left, top, right, bottom] in picture pixels, or with a fifth number: the
// design units one border pixel covers.
template <>
struct ValueCodec<SliceBorders> {
  static std::string typeName() { return "[left, top, right, bottom(, scale)]"; }
  static bool decode(const SceneValue& v, SliceBorders& out, const DecodeContext& c, std::string& error) {
    std::vector<float> n;
    if (!ValueCodec<std::vector<float>>::decode(v, n, c, error) || (n.size() != 4 && n.size() != 5)) {
      return (error = "expects " + typeName(), false);
    }
    out = {n[0], n[1], n[2], n[3], n.size() == 5 ? n[4] : 1.0f};
    return true;
  }
};

// What every drawn component shows to scene files.
template <class T>
void declareGraphic(Declaration<T>& d) {
  d.property("color", &Graphic::setColor);
  d.property("alpha", &Graphic::setAlpha).range(0, 1);
  d.property("raycastTarget", &Graphic::setRaycastTarget);
}

// What every control shows to scene files: whether it reacts, and how keys and pads reach it.
template <class T>
void declareSelectable(Declaration<T>& d) {
  d.property("interactable", &Selectable::setInteractable);
  d.property("navigable", &Selectable::setNavigable);
  d.property("cancel", &Selectable::setCancel);
  d.property("tab", &Selectable::setTab);
  d.template refSetter<Selectable>("navUp", [](T& t, Selectable* s) { t.navUp = Ref<Selectable>(s); });
  d.template refSetter<Selectable>("navDown", [](T& t, Selectable* s) { t.navDown = Ref<Selectable>(s); });
  d.template refSetter<Selectable>("navLeft", [](T& t, Selectable* s) { t.navLeft = Ref<Selectable>(s); });
  d.template refSetter<Selectable>("navRight", [](T& t, Selectable* s) { t.navRight = Ref<Selectable>(s); });
}

// A label's text and look; `minSize` and `maxSize` bound its best-fit size.
template <class T>
void declareText(Declaration<T>& d) {
  declareGraphic(d);
  d.property("text", &Text::setText);
  d.property("fontSize", &Text::setFontSize).range(1, 1000);
  d.property("bold", &Text::setBold);
  d.property("italic", &Text::setItalic);
  d.property("alignment", &Text::setAlignment);
  d.property("wrap", &Text::setWrap);
  d.property("overflow", &Text::setOverflow);
  d.property("lineSpacing", &Text::setLineSpacing).range(0.1, 10);
  d.property("bestFit", &Text::setBestFit);
  d.template setter<int>("minSize", [](T& t, int v) { t.setBestFitRange(v, t.maxSize()); }).range(1, 1000);
  d.template setter<int>("maxSize", [](T& t, int v) { t.setBestFitRange(t.minSize(), v); }).range(1, 1000);
  // Effects, in parts of the font size: an outline of 0.08 is 8 % of the size wide.
  d.property("gradient", &Text::setGradient);
  d.property("outlineColor", &Text::setOutlineColor);
  d.property("outlineWidth", &Text::setOutlineWidth).range(0, 1);
  d.property("shadowColor", &Text::setShadowColor);
  d.property("shadowOffset", &Text::setShadowOffset).range(-1, 1);
  d.property("shadowBlur", &Text::setShadowBlur).range(0, 1);
}

}  // namespace unveil
