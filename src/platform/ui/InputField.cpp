/*
 * Edits one line of text from keys, typed text and input method (IME) compositions, and shows it
 * through a label with a caret and an underline. Committed text lives in text_, with caret_ as a
 * byte offset into it; the running composition is kept apart and only shown at the caret until it
 * is committed. Edits pass through changed(), which refreshes the label before telling listeners.
 * The late update then finishes a Return that was waiting for the IME and places the caret,
 * measuring again only when caretStale_ is set.
 */
#include "platform/ui/InputField.hpp"
#include "platform/ui/UiDeclarations.hpp"

#include "platform/scene/ComponentRegistry.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/TextEngine.hpp"
#include "platform/text/Culture.hpp"
#include "platform/text/Utf8.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil {

namespace {

constexpr Color kTextColor{0.2f, 0.2f, 0.2f, 1};
constexpr Color kPlaceholderColor{0.2f, 0.2f, 0.2f, 0.5f};
constexpr const char* kCompositionTag = "<color=#808080>";
constexpr float kPadding = 12;  // design units between the field's edge and its text
constexpr float kCaretWidth = 3;
constexpr double kBlinkPeriod = 1.0;  // seconds; the caret shows for the first half
constexpr Color kCompositionColor{0.5f, 0.5f, 0.5f, 1};
// An IME clears its composition and commits it in either order, and not always in one frame:
// Return waits this long (real seconds) after the composition is cleared for the commit.
constexpr double kCommitWait = 0.25;

// Where a line of text sits across and down its box, as fractions of the free space.
Vec2 alignmentFactors(TextAnchor a) {
  // Anchors count row by row, three to a row: 4 is column 1, row 1, which gives 0.5 and 0.5, the
  // centre.
  const int i = static_cast<int>(a);
  const int column = i % 3;
  const int row = i / 3;
  return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

Text& makeLabel(ScreenObject& field, const char* name, bool rich, const Color& color) {
  ScreenObject& child = field.createChild(name);
  child.transform().stretchToParent();
  // On a stretched child the size is added to the parent's, so this makes the label 24 units
  // narrower than the field.
  child.transform().size = {-2 * kPadding, 0};
  Text& label = rich ? child.add<RichText>() : child.add<Text>();
  label.setAlignment(TextAnchor::MiddleLeft);
  label.setWrap(false);
  label.setColor(color);
  return label;
}

}  // namespace

// The caret goes to the end of the copied text. The running composition and a waiting Return are
// not in the list, so the copy does not take them over.
InputField::InputField(const InputField& other)
    : Selectable(other),
      ClipProvider(other),
      text_(other.text_),
      caret_(other.text_.size()),
      characterLimit_(other.characterLimit_),
      contentType_(other.contentType_),
      label_(other.label_),
      placeholder_(other.placeholder_),
      caretMark_(other.caretMark_),
      underline_(other.underline_),
      inputMethodArea_(other.inputMethodArea_) {}

// Uses the label already referenced, then a child named "Text" that has a Text component, and
// builds one only if both are absent. Only a label built here is remembered in madeLabel_, which
// marks it as the field's own to destroy.
void InputField::onCreate() {
  if (!label_.get(object())) {
    ScreenObject* child = object().findChild("Text");
    Text* label = child ? child->get<Text>() : nullptr;
    if (!label) {
      label = &makeLabel(object(), "Text", true, kTextColor);
      madeLabel_ = Ref<ScreenObject>(label->object());
    }
    label_.set(object(), label);
  }
  refreshDisplay();
}

Text* InputField::textComponent() const { return label_.get(object()); }

void InputField::setTextComponent(Text& label) {
  // The field destroys only a label it built, and not when that same label is handed back in.
  // Either way it gives up its claim afterwards.
  if (ScreenObject* made = madeLabel_.get(); made && made != &label.object()) made->destroy();
  madeLabel_.reset();
  label_.set(object(), &label);
  refreshDisplay();
}

Text* InputField::placeholder() const { return placeholder_.get(object()); }

void InputField::setPlaceholder(Text& label) {
  placeholder_.set(object(), &label);
  refreshDisplay();
}

void InputField::setPlaceholderText(std::string text) {
  Text* label = placeholder();
  if (!label) {
    label = &makeLabel(object(), "Placeholder", false, kPlaceholderColor);
    label->setItalic(true);
    placeholder_.set(object(), label);
  }
  label->setText(std::move(text));
  refreshDisplay();
}

void InputField::setText(std::string_view text) { assign(text, true); }

void InputField::setTextWithoutNotify(std::string_view text) { assign(text, false); }

// The text is cleaned and cut before it is compared, so listeners hear only of a real difference:
// with a limit of 3, setting "abcdef" over "abc" notifies nobody. The caret moves to the end and a
// running composition is dropped even then.
void InputField::assign(std::string_view text, bool notify) {
  std::string clean = utf8::sanitize(text, false, true);
  // The limit counts graphemes, what a reader sees as one character, while resize needs bytes; the
  // prefix function converts without splitting a character.
  if (characterLimit_ > 0) clean.resize(Culture::graphemePrefixBytes(clean, static_cast<size_t>(characterLimit_)));
  const bool differs = clean != text_;
  text_ = std::move(clean);
  caret_ = text_.size();
  dropComposition();
  changed(notify && differs);
}

void InputField::setCharacterLimit(int characters) {
  characterLimit_ = std::max(0, characters);
  // Zero means no limit, and negative values were raised to zero above. Text that already fits is
  // left alone and nobody is notified.
  if (characterLimit_ == 0 || Culture::graphemeCount(text_) <= static_cast<size_t>(characterLimit_)) return;
  text_.resize(Culture::graphemePrefixBytes(text_, static_cast<size_t>(characterLimit_)));
  caret_ = std::min(caret_, text_.size());
  changed(true);
}

// Callers count in code points, the field in bytes: with "éa" and the caret at the end, caret_ is
// 3 and this returns 2.
size_t InputField::caretPosition() const { return utf8::codePointCount(std::string_view(text_).substr(0, caret_)); }

void InputField::setCaretPosition(size_t codePoints) {
  // The Right key asks for one more than the current place even at the end of the text, so this
  // relies on prefixBytes stopping at the text's length.
  caret_ = utf8::prefixBytes(text_, codePoints);
  caretStale_ = true;
  blinkStart_ = now();
}

void InputField::deactivate() {
  // Clears the selection only while it is this field's, so another control's focus is not taken
  // away.
  if (isSelected()) services().events().select(nullptr);
}

std::optional<Rect> InputField::clipRect() const { return object().worldRect(); }

void InputField::onSelect() {
  caret_ = text_.size();
  dropComposition();
  submitPending_ = false;
  blinkStart_ = now();
  refreshDisplay();
}

void InputField::onDeselect() {
  // Comes first so that onEndEdit receives the composed text too; listeners of onValueChanged may
  // therefore run before it.
  finishComposition();
  submitPending_ = false;
  refreshDisplay();
  // A copy, because a listener may set the field's text while the value is still being passed on.
  const std::string value = text_;
  onEndEdit.invoke(value);
}

void InputField::onWindowFocusLost() { finishComposition(); }

// What the player saw composing goes into the text, as if the IME had committed it.
void InputField::finishComposition() {
  if (composition_.empty()) return;
  // Copied because dropping clears it. The drop has to come before the insert, or the refresh
  // inside insert would show the same text twice, once committed and once composing.
  const std::string shown = composition_;
  dropComposition();
  insert(shown);
}

void InputField::dropComposition() {
  // With nothing composing there is nothing to cancel, so plain calls to setText do not disturb
  // the input method.
  if (composition_.empty()) return;
  composition_.clear();
  compositionCursor_ = 0;
  if (isActiveAndEnabled()) services().events().requestInputMethodReset();
}

void InputField::submit() {
  // Cleared before the listeners run, so the late update does not submit a second time. onSubmit
  // fires while the field may still be selected; deactivate() comes after it.
  submitPending_ = false;
  const std::string value = text_;
  onSubmit.invoke(value);
  deactivate();
}

// Returns whether the field used the key. False for Tab and BackTab leaves them to move the focus.
bool InputField::onKey(Key key) {
  if (!composition_.empty()) {
    // The IME owns the editing keys while it composes; Return also submits what it commits.
    if (key == Key::Return) {
      // Submitting is put off to lateUpdate(). The flag and deadline start afresh so that only a
      // commit after this Return counts; a deadline of 0 means the composition has not been
      // cleared yet.
      submitPending_ = true;
      committedSinceReturn_ = false;
      submitDeadline_ = 0;
    }
    return key != Key::Tab && key != Key::BackTab;
  }
  switch (key) {
    case Key::Return: submit(); break;
    case Key::Escape: deactivate(); break;
    case Key::BackSpace:
      // Backspace removes what lies before the caret and Delete what lies after it; both pass
      // whole characters' boundaries, so no UTF-8 sequence is cut in two.
      if (caret_ > 0) erase(utf8::previousBoundary(text_, caret_), caret_);
      break;
    case Key::Delete:
      if (caret_ < text_.size()) erase(caret_, utf8::nextBoundary(text_, caret_));
      break;
    // The position is unsigned, so going left from 0 has to be caught before subtracting.
    case Key::Left: setCaretPosition(caretPosition() > 0 ? caretPosition() - 1 : 0); break;
    case Key::Right: setCaretPosition(caretPosition() + 1); break;
    // One line: up goes to its start, down to its end.
    case Key::Up:
    case Key::Home: setCaretPosition(0); break;
    case Key::Down:
    case Key::End: setCaretPosition(utf8::codePointCount(text_)); break;
    // The blank itself comes as text.
    case Key::Space: break;
    // Tab leaves the field for the next control.
    case Key::Tab:
    case Key::BackTab: return false;
  }
  return true;
}

void InputField::onTextInput(std::string_view typed) {
  // Cleared directly, not through dropComposition(): the IME itself has just delivered this text,
  // so it must not be asked to reset.
  composition_.clear();
  compositionCursor_ = 0;
  insert(typed);
  // A long commit comes in pieces within one frame: Return submits after the last one.
  if (submitPending_) committedSinceReturn_ = true;
}

void InputField::onTextEditing(std::string_view composition, int cursor) {
  composition_ = utf8::sanitize(composition, true, true);
  // The wait starts at the first empty composition; the test for 0 keeps further empty ones from
  // pushing the deadline back.
  if (submitPending_) {
    // A new composition after Return: the IME took that Return for itself (a conversion).
    if (!composition_.empty())
      submitPending_ = false;
    else if (submitDeadline_ == 0)
      submitDeadline_ = now() + kCommitWait;
  }
  // The cursor is counted in code points and kept within the composition: 5 in a composition of
  // three becomes 3, and a negative one becomes 0.
  const int length = static_cast<int>(utf8::codePointCount(composition_));
  compositionCursor_ = std::clamp(cursor, 0, length);
  blinkStart_ = now();
  refreshDisplay();
}

void InputField::insert(std::string_view typed) {
  std::string clean = utf8::sanitize(typed, true, true);
  if (characterLimit_ > 0) {
    const auto limit = static_cast<size_t>(characterLimit_);
    const size_t used = Culture::graphemeCount(text_);
    // With a limit of 5 and 3 in use, room is 2 and "abcd" is cut to "ab". Text already over the
    // limit gets room 0, not a wrapped unsigned number.
    size_t room = used < limit ? limit - used : 0;
    clean.resize(Culture::graphemePrefixBytes(clean, room));
    // From here room is the number of characters really kept, so each --room in the loop drops one
    // and the loop ends at the latest when nothing is left.
    room = Culture::graphemeCount(clean);
    // Typed inside a character (between two flag letters, say) it can make one more than it
    // brings: then it brings less.
    while (!clean.empty() && Culture::graphemeCount(std::string(text_).insert(caret_, clean)) > limit) {
      clean.resize(Culture::graphemePrefixBytes(clean, --room));
    }
  }
  if (clean.empty()) {
    // Needed even when nothing goes in: the composition may just have been cleared, and the label
    // would still show it.
    refreshDisplay();
    return;
  }
  text_.insert(caret_, clean);
  caret_ += clean.size();
  changed(true);
}

void InputField::erase(size_t from, size_t to) {
  text_.erase(from, to - from);
  caret_ = from;
  changed(true);
}

// The label is up to date before any listener runs. The blink restarts as well, so the caret is
// visible right after an edit.
void InputField::changed(bool notify) {
  blinkStart_ = now();
  refreshDisplay();
  if (!notify) return;
  const std::string value = text_;
  onValueChanged.invoke(value);
}

// Builds the shown line as text before the caret, composition, text after it. In a rich label all
// three are escaped, so a typed "<" stays a character and does not open a tag. A plain label
// colours the composition by byte range instead: two bytes before it and three in it mark 2 to 5.
void InputField::refreshDisplay() {
  caretStale_ = true;
  const std::string_view before = std::string_view(text_).substr(0, caret_);
  const std::string_view after = std::string_view(text_).substr(caret_);
  if (Text* label = textComponent()) {
    if (dynamic_cast<RichText*>(label)) {
      std::string shown = RichText::escape(before);
      if (!composition_.empty()) shown += kCompositionTag + RichText::escape(composition_) + "</color>";
      label->setText(shown + RichText::escape(after));
    } else {
      label->setText(std::string(before) + composition_ + std::string(after));
      if (composition_.empty())
        label->clearMarkedRange();
      else
        label->setMarkedRange(before.size(), before.size() + composition_.size(), kCompositionColor);
    }
  }
  // The hint hides as soon as a composition begins, before anything is committed; focus alone does
  // not hide it.
  if (Text* hint = placeholder()) hint->object().setActive(text_.empty() && composition_.empty());
}

double InputField::now() const { return object().world().clock().realTime; }

// Returns the existing marker or makes one under the label; null when there is no label to hold
// it. Anchors and pivot at the top left make its position an offset from the label's corner, which
// placeCaret() counts on. It takes the label's colour once, on creation.
ScreenObject* InputField::ensureMarker(SubtreeRef<ScreenObject>& ref, const char* name) {
  if (ScreenObject* marker = ref.get(object())) return marker;
  Text* label = textComponent();
  if (!label) return nullptr;
  ScreenObject& marker = label->object().createChild(name);
  marker.transform().anchorMin = {0, 0};
  marker.transform().anchorMax = {0, 0};
  marker.transform().pivot = {0, 0};
  Image& image = marker.add<Image>(label->color());
  // Otherwise the marker, lying over the text, would receive presses meant for the field.
  image.setRaycastTarget(false);
  ref.set(object(), &marker);
  return &marker;
}

void InputField::lateUpdate() {
  Selectable::lateUpdate();
  // A waiting Return goes through once text was committed after it, or once the wait has run out:
  // a composition cleared at 10.0 with no commit submits at 10.25.
  if (submitPending_ && composition_.empty() &&
      (committedSinceReturn_ || (submitDeadline_ > 0 && now() >= submitDeadline_)))
    submit();
  // Asks for a frame at the deadline, so that the check above runs even if nothing else happens by
  // then.
  if (submitPending_ && submitDeadline_ > 0) requestFrameIn(submitDeadline_ - now(), true);
  placeCaret();
}

std::optional<Rect> InputField::textInputArea() const {
  Rect r = object().worldRect();
  if (ScreenObject* area = inputMethodArea_.get(); area && area->activeInHierarchy()) {
    const Rect a = area->worldRect();
    // The far edges are worked out before r.x and r.y move. A field from 100 to 300 and an area
    // from 50 to 150 give x 50 and width 250.
    const float right = std::max(r.x + r.w, a.x + a.w);
    const float bottom = std::max(r.y + r.h, a.y + a.h);
    r.x = std::min(r.x, a.x);
    r.y = std::min(r.y, a.y);
    r.w = right - r.x;
    r.h = bottom - r.y;
  }
  return r;
}

void InputField::placeCaret() {
  const bool editing = isFocused() && wantsTextInput();
  // Markers are created only while editing; otherwise existing ones are just looked up and hidden.
  ScreenObject* caret = editing ? ensureMarker(caretMark_, "Caret") : caretMark_.get(object());
  ScreenObject* underline = editing ? ensureMarker(underline_, "CompositionUnderline") : underline_.get(object());
  if (!editing || !caret || !underline) {
    if (caret) caret->setActive(false);
    if (underline) underline->setActive(false);
    return;
  }
  // At 1.7 s after blinkStart_ the phase is 0.7: the caret is hidden and the next frame is asked
  // for in 0.3 s.
  const double phase = std::fmod(now() - blinkStart_, kBlinkPeriod);
  caret->setActive(phase < kBlinkPeriod / 2);
  // The caret's next blink, on or off.
  requestFrameIn(phase < kBlinkPeriod / 2 ? kBlinkPeriod / 2 - phase : kBlinkPeriod - phase, true);
  underline->setActive(!composition_.empty());
  // Blinking goes on every time, but measuring waits for a change. The flag is cleared only once
  // the layouts needed are there, so a failed try is repeated at the next late update.
  if (!caretStale_) return;
  Text* label = textComponent();
  auto block = label->layout();
  if (!block) return;  // no fonts: nothing to measure against
  // An empty field shows its hint: the caret stands before the hint's first letter, where a
  // reader looks for it, not in the middle of the hint's words.
  Text* hint = text_.empty() && composition_.empty() ? placeholder() : nullptr;
  auto hintBlock = hint ? hint->layout() : nullptr;
  if (hint && !hintBlock) return;
  caretStale_ = false;

  TextEngine& fonts = services().text();
  const int size = block->fontSize;
  auto width = [&](std::string_view s) { return fonts.measure(s, size, label->bold(), label->italic()).x; };
  const std::string before = text_.substr(0, caret_);
  const std::string head =
      composition_.substr(0, utf8::prefixBytes(composition_, static_cast<size_t>(compositionCursor_)));
  const float beforeWidth = width(before);
  // Measured as one string from the start of the line rather than summed from pieces, so spacing
  // where the parts meet is included.
  const float compositionEnd = width(before + composition_);
  const float caretAt = composition_.empty() ? beforeWidth : width(before + head);
  const float total = width(before + composition_ + text_.substr(caret_));
  const float lineHeight = fonts.lineHeight(size, label->bold());
  const Vec2 box = label->object().worldMap().size;
  const Vec2 align = alignmentFactors(label->alignment());
  // Free space times the alignment: a 300 wide box with 100 of text starts it at 100 when centred.
  // Text wider than the box gives a negative start unless aligned left.
  const Vec2 origin{(box.x - total) * align.x, (box.y - lineHeight) * align.y};

  float caretX = origin.x + caretAt - kCaretWidth / 2;
  if (hintBlock) {
    const float hintWidth = fonts.measure(hint->text(), hintBlock->fontSize, hint->bold(), hint->italic()).x;
    // Places the caret's left edge 6 units before the hint's first letter, using the hint's own
    // font size and alignment but the label's box.
    caretX = (box.x - hintWidth) * alignmentFactors(hint->alignment()).x - 2 * kCaretWidth;
  }
  caret->transform().position = {caretX, origin.y};
  caret->transform().size = {kCaretWidth, lineHeight};
  // The line is as thick as the caret is wide, sits at the bottom of the text line and covers only
  // the composition.
  underline->transform().position = {origin.x + beforeWidth, origin.y + lineHeight - kCaretWidth};
  underline->transform().size = {compositionEnd - beforeWidth, kCaretWidth};
}

void InputField::declare(Declaration<InputField>& d) {
  declareSelectable(d);
  // Goes through setText(), so a limit already set applies here; one set later cuts the text
  // itself, and either order ends within the limit.
  d.setter<std::string>("text", [](InputField& f, const std::string& t) { f.setText(t); });
  d.property("characterLimit", &InputField::setCharacterLimit).range(0, 100000);
  d.refSetter<Text>("textComponent", [](InputField& f, Text* t) {
    if (t) f.setTextComponent(*t);
  });
  d.refSetter<Text>("placeholder", [](InputField& f, Text* t) {
    if (t) f.setPlaceholder(*t);
  });
  d.refSetter<ScreenObject>("inputMethodArea", [](InputField& f, ScreenObject* area) {
    if (area) f.setInputMethodArea(*area);
  });
  // What Return does (a name field confirming the name, say).
  d.calls("onSubmit", [](InputField& f, std::function<void()> action) {
    f.onSubmit.addListener([action = std::move(action)](const std::string&) { action(); });
  });
  // A change of the text, however it came (typing, a control, the game emptying it).
  d.calls("onValueChanged", [](InputField& f, std::function<void()> action) {
    f.onValueChanged.addListener([action = std::move(action)](const std::string&) { action(); });
  });
  // Listeners of onValueChanged hear of this only if there was text to clear.
  d.op("Clear", [](InputField& f) { f.setText(""); });
}

UNVEIL_REGISTER_COMPONENT(InputField)

}  // namespace unveil
