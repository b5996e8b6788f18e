/*
 * Shows the chosen option in a caption label and lets the player change it from a list that pops
 * up over the scene. Opening builds two temporary objects in the world, a scrolling list with one
 * button an option and a blocker beneath it; closing destroys both and drops the references to
 * them. An option's button closes the list first and then sets the value. The options, the chosen
 * index and the caption are shared by all these paths, so changes to the options or the index
 * refresh the caption.
 */
#include "platform/ui/Dropdown.hpp"

#include <algorithm>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DropdownBlocker.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDeclarations.hpp"

namespace unveil {

namespace {

// Above every scene canvas; the blocker sits just under the list.
constexpr int kListSortingOrder = 30000;
constexpr float kPadding = 16;

// Both anchors sit on one corner, so position and size are plain coordinates, not offsets from
// stretched edges.
void placeTopLeft(Transform& t, const Rect& r) {
  t.anchorMin = {0, 0};
  t.anchorMax = {0, 0};
  t.pivot = {0, 0};
  t.position = {r.x, r.y};
  t.size = {r.w, r.h};
}

// A row across the whole width of its parent, `top` units down.
void placeRow(Transform& t, float top, float height) {
  t.anchorMin = {0, 0};
  t.anchorMax = {1, 0};
  t.pivot = {0, 0};
  t.position = {0, top};
  t.size = {0, height};
}

Text& makeLabel(ScreenObject& parent, std::string text, const DropdownStyle& style) {
  ScreenObject& child = parent.createChild("Label");
  child.transform().stretchToParent();
  // On a stretched transform the size is added to the parent's, so the label is 32 units narrower
  // than its parent.
  child.transform().size = {-2 * kPadding, 0};
  Text& label = child.add<Text>(std::move(text));
  label.setAlignment(TextAnchor::MiddleLeft);
  label.setWrap(false);
  label.setFontSize(style.fontSize);
  label.setColor(style.textColor);
  return label;
}

}  // namespace

// The open list, its blocker and the note of a self-made label are not copied: they belong to the
// original, and a copy starts closed.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      options_(other.options_),
      value_(other.value_),
      style_(other.style_),
      caption_(other.caption_) {}

void Dropdown::onCreate() {
  // A label set beforehand wins, then a child named "Label" that has a Text; failing both, one is
  // made.
  if (!caption_.get(object())) {
    ScreenObject* child = object().findChild("Label");
    Text* label = child ? child->get<Text>() : nullptr;
    if (!label) {
      label = &makeLabel(object(), "", style_);
      // Noted only for a label made here, so that setCaptionText() can destroy it without touching
      // one that was supplied.
      madeCaption_ = Ref<ScreenObject>(label->object());
    }
    caption_.set(object(), label);
  }
  refreshCaption();
}

void Dropdown::setOptions(std::vector<std::string> options) {
  // The open list's buttons carry indexes into the old options, so it has to close before they are
  // replaced.
  hide();
  options_ = std::move(options);
  // The index is kept where possible: 4 becomes 2 when three options remain, and 0 when there are
  // none. Listeners are not told.
  value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
  refreshCaption();
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
  std::vector<std::string> all = options_;
  all.insert(all.end(), options.begin(), options.end());
  setOptions(std::move(all));
}

void Dropdown::clearOptions() { setOptions({}); }

void Dropdown::setValue(int index) { assign(index, true); }

void Dropdown::setValueWithoutNotify(int index) { assign(index, false); }

void Dropdown::assign(int index, bool notify) {
  const int last = std::max(0, static_cast<int>(options_.size()) - 1);
  const int v = std::clamp(index, 0, last);
  // An index that clamps to the present value is no change: no caption refresh and no listener
  // call.
  if (v == value_) return;
  value_ = v;
  refreshCaption();
  // Called last, so listeners already see the new value and caption.
  if (notify) onValueChanged.invoke(v);
}

Text* Dropdown::captionText() const { return caption_.get(object()); }

void Dropdown::setCaptionText(Text& label) {
  // The self-made label is replaced, unless it is the very one being passed in; after this it no
  // longer counts as self-made.
  if (ScreenObject* made = madeCaption_.get(); made && made != &label.object()) made->destroy();
  madeCaption_.reset();
  caption_.set(object(), &label);
  refreshCaption();
}

void Dropdown::refreshCaption() {
  Text* caption = captionText();
  if (!caption) return;
  const bool has = value_ >= 0 && static_cast<size_t>(value_) < options_.size();
  caption->setText(has ? options_[static_cast<size_t>(value_)] : std::string());
}

void Dropdown::onPointerClick(const PointerEvent&) {
  if (isExpanded())
    hide();
  else
    show();
}

// By keys the list opens with its chosen option focused, and closes with the focus back here.
bool Dropdown::onKey(Key key) {
  // Escape is consumed only while the list is open; otherwise it is reported as not handled.
  if (key == Key::Escape && isExpanded()) {
    hide();
    return true;
  }
  if (key != Key::Return && key != Key::Space) return false;
  if (isExpanded()) {
    hide();
    return true;
  }
  show();
  // show() opens nothing when there are no options, so the list may be absent here.
  if (ScreenObject* list = list_.get()) {
    if (ScreenObject* item = list->findPath("Content/Item_" + std::to_string(std::max(0, value_))))
      services().events().focusNextFrame(item->get<Button>());
  }
  return true;
}

void Dropdown::onDisable() {
  Selectable::onDisable();
  hide();
}

// The list and blocker are created in the world, not as children of this object, so they must be
// removed explicitly.
void Dropdown::onDestroy() { hide(); }

Rect Dropdown::listRect() const {
  const Rect at = object().worldRect();
  const int n = static_cast<int>(options_.size());
  // Ten options with five visible and rows of 40 give a height of 200. On a screen 1080 high, a
  // control at y 900 and 50 high would end its list at 1150, so it opens at 700 instead. With room
  // on neither side it opens downwards.
  const float height = static_cast<float>(std::min(n, std::max(1, style_.visibleItems))) * style_.itemHeight;
  float top = at.y + at.h;
  // Where the screen ends below the control, the list opens upwards.
  if (top + height > object().world().screenSize().y && at.y - height >= 0) top = at.y - height;
  return {at.x, top, at.w, height};
}

void Dropdown::show() {
  if (isExpanded() || options_.empty()) return;
  World& world = object().world();

  ScreenObject& blocker = world.createObject("DropdownBlocker");
  blocker.add<Canvas>().setSortingOrder(kListSortingOrder - 1);
  blocker.transform().stretchToParent();
  // Fully transparent, yet it gives the blocker a graphic covering the screen.
  blocker.add<Image>(Color{0, 0, 0, 0});
  blocker.add<DropdownBlocker>(*this);

  ScreenObject& list = world.createObject("DropdownList");
  list.add<Canvas>().setSortingOrder(kListSortingOrder);
  placeTopLeft(list.transform(), listRect());
  list.add<Image>(style_.listColor);
  auto& scroll = list.add<ScrollRect>();
  scroll.setHorizontal(false);
  scroll.setVertical(true);
  ScreenObject& content = list.createChild("Content");
  // The content is as tall as all the options while the list shows only some; the difference is
  // what scrolls.
  placeRow(content.transform(), 0, static_cast<float>(options_.size()) * style_.itemHeight);
  scroll.setContent(&content);
  buildItems(content);

  // Position 1 is the top and 0 the bottom. With ten options and four visible, six are hidden:
  // value 3 gives 0.5, and value 8 is capped at 6 and gives 0.
  const int hidden = static_cast<int>(options_.size()) - style_.visibleItems;
  // The chosen option is in view when the list opens.
  if (hidden > 0)
    scroll.setVerticalNormalizedPosition(1 - static_cast<float>(std::min(value_, hidden)) / static_cast<float>(hidden));
  list_ = Ref<ScreenObject>(list);
  blocker_ = Ref<ScreenObject>(blocker);
}

void Dropdown::buildItems(ScreenObject& content) {
  for (size_t i = 0; i < options_.size(); ++i) {
    // onKey() finds the chosen option by this name, so the two must change together.
    ScreenObject& item = content.createChild("Item_" + std::to_string(i));
    placeRow(item.transform(), static_cast<float>(i) * style_.itemHeight, style_.itemHeight);
    const bool chosen = static_cast<int>(i) == value_;
    item.add<Image>(chosen ? style_.chosenItemColor : style_.itemColor);
    auto& button = item.add<Button>();
    // The button holds a Ref to the dropdown, not a bare pointer, so a click does nothing once the
    // dropdown is gone.
    button.onClick.addListener([owner = Ref<Dropdown>(this), index = static_cast<int>(i)] {
      if (Dropdown* d = owner.get()) d->choose(index);
    });
    makeLabel(item, options_[i], style_);
  }
}

void Dropdown::choose(int index) {
  // Closing first means the value's listeners run with the list already gone and may change the
  // options or reopen it.
  hide();
  setValue(index);
}

void Dropdown::hide() {
  if (ScreenObject* list = list_.get()) {
    // The focus on one of its options comes back to the control.
    const Selectable* focused = services().events().selected();
    // Must come before the destruction, while the focused option can still be recognised as part
    // of the list.
    if (focused && focused->object().isDescendantOf(*list)) services().events().select(this);
    list->destroy();
  }
  if (ScreenObject* blocker = blocker_.get()) blocker->destroy();
  list_.reset();
  blocker_.reset();
}

namespace {

// A look of the open list, set from a scene.
template <class V>
auto styleSetter(V DropdownStyle::*member) {
  return [member](Dropdown& d, V value) {
    // Changes one field in a copy and hands the whole style back through setStyle(), leaving the
    // other looks as they were.
    DropdownStyle style = d.style();
    style.*member = value;
    d.setStyle(style);
  };
}

}  // namespace

void Dropdown::declare(Declaration<Dropdown>& d) {
  declareSelectable(d);
  d.property("options", &Dropdown::setOptions);
  // Set without telling listeners. The index is clamped to the options present at that moment, so
  // they have to be set first: with none yet, 3 becomes 0.
  d.setter<int>("value", [](Dropdown& self, int v) { self.setValueWithoutNotify(v); }).range(0, 1000);
  d.refSetter<Text>("captionText", [](Dropdown& self, Text* t) {
    if (t) self.setCaptionText(*t);
  });
  d.setter<float>("itemHeight", styleSetter(&DropdownStyle::itemHeight)).range(10, 1000);
  d.setter<int>("visibleItems", styleSetter(&DropdownStyle::visibleItems)).range(1, 100);
  d.setter<int>("fontSize", styleSetter(&DropdownStyle::fontSize)).range(1, 1000);
  d.setter<Color>("listColor", styleSetter(&DropdownStyle::listColor));
  d.setter<Color>("itemColor", styleSetter(&DropdownStyle::itemColor));
  d.setter<Color>("chosenItemColor", styleSetter(&DropdownStyle::chosenItemColor));
  d.setter<Color>("textColor", styleSetter(&DropdownStyle::textColor));
}

UNVEIL_REGISTER_COMPONENT(Dropdown)

}  // namespace unveil
